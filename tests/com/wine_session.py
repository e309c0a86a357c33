#!/usr/bin/env python3
"""The COM server under Wine, in the steps a host's installation goes through.

  wine_session.py --prefix DIR --build DIR STEP
  setup                   fresh prefix; regsvr32; the registry holds the classes
  compare --native DDHOST ddhost.exe over COM prints what the native ddhost prints
  gtest                   runs com_tests.exe against the registered server
  service_code --native DDHOST
                          --service-code gives its run the code without touching the machine's
                          setting, while the run goes and after it was killed; other runs at the
                          same time keep their own code
  reregister              registering again changes nothing; a registration that fails (a copy
                          whose type library cannot load from a very long path) leaves the
                          working one as it was
  teardown                regsvr32 /u; none of our keys is left; the prefix is removed

The server is installed in C:\\qlm, away from ddhost.exe, so ServerPath has to name the DLL's folder."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import checks
from checks import finish

DLL = "QLMDRV_KX40AB2727.dll"
INSTALL = "C:\\qlm"
PROGIDS = ["QLMDRV_KX40AB2727.KernelInformation", "QLMDRV_KX40AB2727.DDDataModel"]
CLSIDS = {"{940B7DC0-F329-4F6D-A639-7109D0787E5F}": PROGIDS[0], "{9A5AB238-21E1-43DB-A7AA-5584F268BB82}": PROGIDS[1]}
IIDS = ["{D1C391D1-804F-40ED-AFDB-8D5BF429E064}", "{33FA098D-E926-4152-89AB-040C1D51505C}"]
LIBID = "{1B304579-55D0-4EA1-902E-08DA7BCB1FF7}"
OURS = list(CLSIDS) + IIDS + [LIBID] + PROGIDS + [DLL]


def check(what, ok, detail=""):
    checks.check(what, ok, detail, sep="\n")


def wine_binary():
    for candidate in (shutil.which("wine64"), "/usr/lib/wine/wine64", shutil.which("wine")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    sys.exit("wine is not installed")


def environment(prefix):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    return env


def wine(prefix, *args, timeout=300):
    # Output goes to files: Wine is much slower to finish a program whose output is a pipe.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        r = subprocess.run([wine_binary(), *args], env=environment(prefix), stdin=subprocess.DEVNULL, stdout=out,
                           stderr=err, timeout=timeout)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(r.args, r.returncode, out.read(), err.read())


def wineserver(prefix, flag):
    server = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
    subprocess.run([server, flag], env=environment(prefix), timeout=300)


def installed(prefix):
    return Path(prefix) / "drive_c" / "qlm"


def registry_text(prefix):
    """Both registry files, once the server has written them."""
    wineserver(prefix, "-w")
    return "".join((Path(prefix) / f).read_text(errors="replace") for f in ("system.reg", "user.reg"))


def our_keys(prefix):
    """Registry lines (keys or values) that mention any identifier, name or file of ours."""
    lines = registry_text(prefix).splitlines()
    needles = [n.lower() for n in OURS]
    return [line for line in lines if any(n in line.lower() for n in needles)]


def reg_values(prefix, key):
    """Values of one key: {name: data}, '(Default)' for the default value; None if the key is missing."""
    r = wine(prefix, "reg", "query", key)
    if r.returncode != 0:
        return None
    values = {}
    for line in r.stdout.decode(errors="replace").splitlines():
        m = re.match(r"\s{4}(\S.*?)\s{4}REG_\w+\s{4}(.*)$", line)
        if m:
            values[m.group(1)] = m.group(2).strip()
    return values


def setup(a):
    prefix = Path(a.prefix)
    if prefix.exists():
        wineserver(prefix, "-k")
        shutil.rmtree(prefix)
    r = wine(prefix, "wineboot", "--init")
    wineserver(prefix, "-w")
    check("wineboot made a prefix", (prefix / "system.reg").exists(), r.stderr.decode(errors="replace")[-2000:])
    check("a fresh prefix holds none of our keys", our_keys(prefix) == [], "\n".join(our_keys(prefix)))
    target = installed(prefix)
    target.mkdir(parents=True, exist_ok=True)
    shutil.copy2(Path(a.build) / DLL, target / DLL)

    dll = f"{INSTALL}\\{DLL}"
    r = wine(prefix, "regsvr32", "/s", dll)
    check("regsvr32 succeeds", r.returncode == 0, f"exit {r.returncode}")
    for clsid, progid in CLSIDS.items():
        server = reg_values(prefix, f"HKCR\\CLSID\\{clsid}\\InprocServer32")
        check(f"{progid}: in-process server path", server is not None and server.get("(Default)") == dll, str(server))
        check(f"{progid}: apartment threading", server is not None and server.get("ThreadingModel") == "Apartment",
              str(server))
        prog = reg_values(prefix, f"HKCR\\{progid}\\CLSID")
        check(f"{progid}: programmatic identifier names the class", prog is not None and prog.get("(Default)") == clsid,
              str(prog))
    lib = reg_values(prefix, f"HKCR\\TypeLib\\{LIBID}\\1.0\\409\\win64")
    check("type library registered from the DLL", lib is not None and lib.get("(Default)") == dll, str(lib))
    for iid in IIDS:
        iface = reg_values(prefix, f"HKCR\\Interface\\{iid}\\TypeLib")
        check(f"interface {iid} registered with the type library", iface is not None and iface.get("(Default)") == LIBID,
              str(iface))
    return finish()


# Each case: ddhost arguments; stdout and stderr are compared byte for byte, and the exit codes.
CASES = [
    ["catalogue"],
    ["dump"],
    ["--trace", "dump"],
    ["var", "ST_SensorType_1"],
    ["--set", "MS_Unit_1=1001", "--set", "ST_SensorType_1=s:Pt100", "var", "ST_SensorType_1"],
    ["var", "no_such_item"],
    ["validity", "var", "ST_SensorType_1"],
    ["validity", "method", "no_such_method"],
    ["cmd", "read_unique_identifier"],
    ["cmd", "devVarLimits_3"],
    ["--set", "read_index=20", "cmd", "read_index_parameter"],
    ["--set", "read_index=2074", "--trace", "cmd", "read_index_parameter"],
    ["--set", "write_index=2055", "cmd", "write_index_parameter"],
    ["--set", "write_index=6148", "--trace", "cmd", "write_index_parameter"],
    ["array", "index_array_read"],
    ["menu", "Menu_root_menu"],
    ["method", "post_read_isOnline"],
    ["refresh", "Refresh_SensorType_1"],
    ["var", "device_status"],
    # The host computes the table the first time the component reads its entries, over COM too.
    ["--trace", "var", "write_protect"],
    ["var", "write_protect"],
    ["array", "device_types"],
    ["run", "post_edit_ST_SensorType_1_online"],
    # Sends over COM: the host computes each command before it, the device answers.
    ["--set", "__QVT__OnlineMode=1", "--set", "CO_Input04mA_1=-300", "--set", "DV_PVAssign_1=0",
     "--device", "DV_Var0_LowerLimit_1=-200", "--device", "DV_Var0_UpperLimit_1=850", "--trace",
     "run", "post_edit_CO_Input04mA_1_online"],
    ["--set", "__QVT__OnlineMode=1", "--set", "ST_SensorType_1=251", "--set", "DISPLAY_ValSelector1_1=0",
     "run", "post_edit_ST_SensorType_1_online"],
    # The service access code reaches the component through the registry over COM.
    ["--service-code", "4711", "--set", "STD_AccessCode_1=4711", "run", "post_edit_STD_AccessCode_1_offline"],
    ["--set", "STD_AccessCode_1=4711", "run", "post_edit_STD_AccessCode_1_offline"],
    ["--set", "__QVT__OnlineMode=1", "--abort-after", "1", "--abort-methods", "TRJ_Method_ResetDevTempMinMax_1,none",
     "--trace", "run", "HO_Method_ResetConfigChanged_1"],
    # A failing host call inside the component comes back as the same failure.
    ["--set", "MS_Unit_1=s:abc", "var", "ST_SensorType_1"],
    # A refused value: the same one line on stderr, exit code 2.
    ["--set", "MS_Unit_1=nan(e)", "var", "ST_SensorType_1"],
    ["--service-code", "12a", "var", "ST_SensorType_1"],
    # Command lines it cannot make out, and the usage asked for.
    ["frobnicate"],
    ["--help"],
]


def compare(a):
    build = Path(a.build)
    native = Path(a.native)
    if not native.exists():
        check("native ddhost built", False, f"{native} is missing: build the native preset first")
        return finish()

    def com(*args):
        return wine(a.prefix, str(build / "ddhost.exe"), *args)

    def nat(*args):
        return subprocess.run([str(native), *args], capture_output=True, timeout=300)

    # info: the same but for ServerPath, which names the folder the DLL was loaded from.
    c, n = com("info"), nat("info")
    server_path = re.compile(rb'"ServerPath": "((?:[^"\\]|\\.)*)"')
    m = server_path.search(c.stdout)
    check("info: ServerPath is the install folder", m is not None and m.group(1) == INSTALL.replace("\\", "\\\\").encode(),
          c.stdout.decode(errors="replace"))
    strip = lambda out: server_path.sub(b'"ServerPath": ""', out)
    check("info: same output", (c.returncode, strip(c.stdout)) == (n.returncode, strip(n.stdout)),
          f"COM ({c.returncode}):\n{c.stdout.decode(errors='replace')}\n{c.stderr.decode(errors='replace')}\n"
          f"native ({n.returncode}):\n{n.stdout.decode(errors='replace')}")

    # passes prints timings, which differ: only its shape is the same.
    shape = re.compile(rb'\{"passes": 2, "first_pass_ms": [0-9.e+-]+, "median_pass_ms": [0-9.e+-]+\}\n')
    c = com("passes", "2")
    check("passes 2: runs and prints its timings", c.returncode == 0 and shape.fullmatch(c.stdout) and c.stderr == b"",
          f"exit {c.returncode}\n{c.stdout.decode(errors='replace')}{c.stderr.decode(errors='replace')[-2000:]}")

    for case in CASES:
        c, n = com(*case), nat(*case)
        what = " ".join(case)
        check(f"{what}: exit code", c.returncode == n.returncode, f"COM {c.returncode}, native {n.returncode}\n"
              f"{c.stderr.decode(errors='replace')[-2000:]}")
        check(f"{what}: stdout", c.stdout == n.stdout, first_difference(c.stdout, n.stdout))
        check(f"{what}: stderr", c.stderr == n.stderr, first_difference(c.stderr, n.stderr))
    return finish()


def first_difference(com, native):
    for i, (x, y) in enumerate(zip(com.splitlines(), native.splitlines())):
        if x != y:
            return f"line {i + 1}:\n  COM:    {x[:300]!r}\n  native: {y[:300]!r}"
    return f"lengths differ: COM {len(com)} bytes, native {len(native)} bytes"


# The machine's setting, and where a run with --service-code keeps its own code (ddhost/com/main.cpp).
SETTINGS = "HKLM\\SOFTWARE\\Quandrel\\QLMDRV_KX40AB2727"
RUNS = "HKCU\\Software\\ddhost service code runs"
ACCESS_METHOD = "post_edit_STD_AccessCode_1_offline"  # the user level it stores tells whether the code matched


def run_keys(prefix):
    """The private keys of runs with a service code, as reg lists them."""
    r = wine(prefix, "reg", "query", RUNS)
    lines = r.stdout.decode(errors="replace").splitlines() if r.returncode == 0 else []
    head = RUNS.replace("HKCU", "HKEY_CURRENT_USER").lower() + "\\"
    return [line.strip() for line in lines if line.strip().lower().startswith(head)]


def service_code(a):
    prefix, build = Path(a.prefix), Path(a.build)
    machine_code = 2222

    def machine():
        values = reg_values(prefix, SETTINGS)
        return values.get("ServiceAccessCode") if values is not None else None

    def com(*args):
        return wine(prefix, str(build / "ddhost.exe"), *args)

    def access(what, com_code, native_code, entered):
        """A run of the access-code method over COM, beside the native one given the code the COM run
        should see: the stored user level differs when the code does."""
        code = ["--service-code", str(com_code)] if com_code is not None else []
        args = ["--set", f"STD_AccessCode_1={entered}", "run", ACCESS_METHOD]
        c = com(*code, *args)
        n = subprocess.run([a.native, "--service-code", str(native_code), *args], capture_output=True, timeout=300)
        check(what, (c.returncode, c.stdout, c.stderr) == (n.returncode, n.stdout, n.stderr),
              f"COM ({c.returncode}): {c.stdout.decode(errors='replace')}{c.stderr.decode(errors='replace')[-2000:]}\n"
              f"native ({n.returncode}): {n.stdout.decode(errors='replace')}")

    company_existed = reg_values(prefix, "HKLM\\SOFTWARE\\Quandrel") is not None
    r = wine(prefix, "reg", "add", SETTINGS, "/v", "ServiceAccessCode", "/t", "REG_DWORD", "/d", str(machine_code), "/f")
    expected = f"0x{machine_code:x}"
    check("the machine's setting is stored", r.returncode == 0 and machine() == expected, str(machine()))
    try:
        access("no --service-code: the run reads the machine's setting", None, machine_code, machine_code)

        # A run that goes on until it is killed.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            run = subprocess.Popen([wine_binary(), str(build / "ddhost.exe"), "--service-code", "4711", "passes", "100000"],
                                   env=environment(prefix), stdin=subprocess.DEVNULL, stdout=out, stderr=err)
            try:
                # It has its code once its private key is there (or once the machine's setting changed).
                deadline = time.monotonic() + 120
                started = False
                while not started and time.monotonic() < deadline and run.poll() is None:
                    started = bool(run_keys(prefix)) or machine() != expected
                    if not started:
                        time.sleep(0.2)
                err.seek(0)
                check("a run with --service-code 4711 goes", started and run.poll() is None,
                      f"exit {run.poll()}: {err.read().decode(errors='replace')[-2000:]}")
                check("while it goes, the machine's setting is unchanged", machine() == expected, str(machine()))
                access("while it goes, a run without --service-code still reads the machine's setting", None,
                       machine_code, machine_code)
                access("while it goes, a run without --service-code does not see its code", None, machine_code, 4711)
                access("while it goes, another run with --service-code 1234 has its own code", 1234, 1234, 1234)
                access("while it goes, another run's code replaces the machine's setting", 1234, 1234, machine_code)
                check("while it goes, the machine's setting is still unchanged", machine() == expected, str(machine()))
                check("while it goes, its private key is there", len(run_keys(prefix)) == 1, str(run_keys(prefix)))
            finally:
                run.kill()
                run.wait()
        check("after the run was killed, the machine's setting is unchanged", machine() == expected, str(machine()))
        access("after the run was killed, a run without --service-code does not see its code", None, machine_code,
               4711)
        access("a later run with --service-code has its code", 1234, 1234, 1234)
        check("that run removed its own key and the one the killed run left", run_keys(prefix) == [],
              str(run_keys(prefix)))
        check("the machine's setting is still unchanged", machine() == expected, str(machine()))
    finally:
        if company_existed:
            wine(prefix, "reg", "delete", SETTINGS, "/f")
        else:
            wine(prefix, "reg", "delete", "HKLM\\SOFTWARE\\Quandrel", "/f")
        wine(prefix, "reg", "delete", RUNS, "/f")
    return finish()


def gtest(a):
    r = wine(a.prefix, str(Path(a.build) / "com_tests.exe"), timeout=600)
    sys.stdout.write(r.stdout.decode(errors="replace"))
    sys.stdout.write(r.stderr.decode(errors="replace"))
    return r.returncode


def reregister(a):
    prefix = Path(a.prefix)
    # Keys and values only: a key's write time may change when the same value is written again.
    keys = lambda: [re.sub(r"\] \d+$", "]", line) for line in our_keys(prefix)]
    before = keys()
    dll = f"{INSTALL}\\{DLL}"
    r = wine(prefix, "regsvr32", "/s", dll)
    check("registering twice succeeds", r.returncode == 0, f"exit {r.returncode}")
    check("registering twice changes nothing", keys() == before, registry_difference(before, keys()))

    # A copy far down a folder tree: the path is too long for the type library to load.
    parts = ["d" * 60] * 6
    folder = Path(prefix) / "drive_c" / "long" / Path(*parts)
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copy2(installed(prefix) / DLL, folder / DLL)
    long_dll = "C:\\long\\" + "\\".join(parts) + "\\" + DLL
    r = wine(prefix, "regsvr32", "/s", long_dll)
    check("the registration from a very long path fails", r.returncode != 0, f"exit {r.returncode}")
    after = keys()
    check("the failed registration leaves the working one as it was", after == before, registry_difference(before, after))
    shutil.rmtree(Path(prefix) / "drive_c" / "long", ignore_errors=True)
    return finish()


def registry_difference(before, after):
    gone = [line for line in before if line not in after]
    new = [line for line in after if line not in before]
    return "\n".join(["gone:"] + gone[:20] + ["new:"] + new[:20])


def teardown(a):
    prefix = Path(a.prefix)
    if not (prefix / "system.reg").exists():
        check("a prefix to tear down", False)
        return finish()
    r = wine(prefix, "regsvr32", "/u", "/s", f"{INSTALL}\\{DLL}")
    check("regsvr32 /u succeeds", r.returncode == 0, f"exit {r.returncode}")
    left = our_keys(prefix)
    check("the registry holds none of our keys", left == [], "\n".join(left))
    r = wine(prefix, "regsvr32", "/u", "/s", f"{INSTALL}\\{DLL}")
    check("unregistering again succeeds and changes nothing", r.returncode == 0 and our_keys(prefix) == [],
          f"exit {r.returncode}")
    wineserver(prefix, "-k")
    shutil.rmtree(prefix, ignore_errors=True)
    return finish()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("step", choices=["setup", "compare", "gtest", "service_code", "reregister", "teardown"])
    ap.add_argument("--native")
    a = ap.parse_args()
    steps = {"setup": setup, "compare": compare, "gtest": gtest, "service_code": service_code, "reregister": reregister,
             "teardown": teardown}
    return steps[a.step](a)


if __name__ == "__main__":
    sys.exit(main())
