// ddhost as outside tools run it.
#include "tests/support.h"

namespace {

TEST(Ddhost, CatalogueListsTheRegistrations) {
  int rc = -1;
  auto out = test::ddhost("catalogue", &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 513);
  EXPECT_EQ(out.substr(0, 13), "0 read_index\n");
  EXPECT_NE(out.find("\n1 reset_configuration_change_flag\n2 upload_variables\n"), std::string::npos);
  EXPECT_NE(out.find("\n8 device_types\n"), std::string::npos);
}

TEST(Ddhost, InfoPrintsTheIdentityAndMenuEntries) {
  auto out = test::ddhost("info");
  EXPECT_NE(out.find("\"StdMenuEntry\": [null, \"upload_variables\", \"Menu_root_menu\", \"Menu_root_menu\", "
                     "\"observe_menu\", \"trend_menu\", \"\", \"\", \"\", \"diagnosis_menu\", \"\", "
                     "\"simulation_menu\", \"\", null]"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\"GetLocalVersion\": \" 1.4.188.38\""), std::string::npos);
}

TEST(Ddhost, UnregisteredNamePrintsAFreshObject) {
  EXPECT_EQ(test::ddhost("var no_such_item"), "{\"name\": \"no_such_item\"}\n");
  EXPECT_EQ(test::ddhost("menu ST_SensorType_1"), "{\"name\": \"ST_SensorType_1\"}\n");
}

TEST(Ddhost, BadArgumentsAreRefused) {
  int rc = 0;
  test::ddhost("--set novalue var x", &rc);
  EXPECT_EQ(rc, 2);
  test::ddhost("--set X=12abc var x", &rc);
  EXPECT_EQ(rc, 2);
  test::ddhost("frobnicate", &rc);
  EXPECT_EQ(rc, 2);
}

}  // namespace
