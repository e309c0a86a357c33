// The six host variables as the host sees them.
#include "tests/support.h"

namespace {

// The five variables other than the function id leave validity, handling and the type descriptor
// untouched, and read as invalid on the host afterwards.
TEST(HostVariables, OnlyTheFunctionIdWritesValidityAndHandling) {
  test::Loaded s;
  for (std::string n : {"__QVT__OnlineMode", "__QVT__StaticAvailTime", "__QVT__DynAvailTime",
                        "__QVT__RefreshOnConnect", "__QVT__abort_process"}) {
    // Each trace line is one recorded host call, written like the IDDVariable.put_Validity(true)
    // line checked below.
    auto t = s.traceOf(n);
    EXPECT_TRUE(test::filter(t, "Validity").empty()) << n;
    EXPECT_TRUE(test::filter(t, "Handling").empty()) << n;
    EXPECT_TRUE(test::filter(t, "putref_TypeDescriptor").empty()) << "enumerations keep their descriptor: " << n;
    EXPECT_FALSE(s.varValidity(n)) << n;
  }
  // The function-id variable must open with its validity and close with four handling calls:
  // indexes 0 and 1 switched off, then 1 and 0 switched on.
  auto t = s.traceOf("__QVT__INVOKEFUNCTIONID");
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t.front(), "IDDVariable.put_Validity(true)");
  EXPECT_EQ(std::vector<std::string>(t.end() - 4, t.end()),
            (std::vector<std::string>{"IDDVariable.put_Handling(0, false)", "IDDVariable.put_Handling(1, false)",
                                      "IDDVariable.put_Handling(1, true)", "IDDVariable.put_Handling(0, true)"}));
  // Index size()-5 is the line just before those last four handling calls, so the type must be
  // complete before any handling is written.
  EXPECT_EQ(t[t.size() - 5], "IDDTypeDescriptor.put_ArithmeticOption(0)") << "handling comes after the type";
  EXPECT_TRUE(s.varValidity("__QVT__INVOKEFUNCTIONID"));
}

TEST(HostVariables, StandardOrderLabelHelpClassTypeEntries) {
  test::Loaded s;
  auto t = s.traceOf("__QVT__DynAvailTime");
  std::vector<std::string> heads;
  // Folds each run of calls to the same method (the text before '(') into one head, so repeated
  // put_Flag calls count once; put_Flag, put_Flag, get_Class gives two heads.
  for (auto& l : t)
    if (heads.empty() || heads.back() != l.substr(0, l.find('('))) heads.push_back(l.substr(0, l.find('(')));
  // Only the first eight heads are compared; what follows the type code is left free.
  std::vector<std::string> first(heads.begin(), heads.begin() + 8);
  EXPECT_EQ(first, (std::vector<std::string>{"IDDVariable.put_Label", "IDDVariable.put_Help", "IDDVariable.get_Class",
                                             "IDDFlagSet.put_Flag", "IDDVariable.get_Class", "IDDFlagSet.put_Flag",
                                             "IDDVariable.get_TypeDescriptor", "IDDTypeDescriptor.put_TypeCode"}));
}

TEST(HostVariables, AsDdhostShowsThem) {
  struct Case {
    const char* name;
    const char* fragment;
  };
  // Each fragment is matched literally against the dump, spaces and escaped quotes included.
  for (auto c : std::vector<Case>{
           {"__QVT__RefreshOnConnect", "{\"value\": 0, \"description\": \"No Refresh|de|keine Aktualisierung \""},
           {"__QVT__RefreshOnConnect", "\"entries\": [{\"value\": 1,"},
           {"__QVT__RefreshOnConnect", "is switched off, data that was loaded"},
           {"__QVT__DynAvailTime", "{\"value\": 0, \"description\": \"No Refresh|de|keine Aktualisierung\""},
           {"__QVT__StaticAvailTime", "\"enum_upper_bound\": 3600"},
           {"__QVT__OnlineMode", "{\"value\": 2, \"description\": \"Online Synchronous|de|Online (synchron)\""},
           {"__QVT__abort_process",
            "\"|en|Download aborted, selected value in parameter \\\"Device specification\\\" does not fit"},
           {"__QVT__INVOKEFUNCTIONID",
            "\"handling\": {\"read\": true, \"write\": true}, \"type\": {\"code\": 2, \"size\": 1, \"scaling\": 1"}}) {
    // The ddhost command is "var " followed by the name; the fragment may occur anywhere in its
    // output.
    EXPECT_NE(test::ddhost(std::string("var ") + c.name).find(c.fragment), std::string::npos) << c.name;
  }
}

}  // namespace
