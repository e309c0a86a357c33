"""Pass/fail counting shared by the COM checks."""

passed, failed = 0, 0


def check(what, ok, detail="", sep=": "):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print(f"FAIL {what}" + (f"{sep}{detail}" if detail else ""))


def finish():
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
