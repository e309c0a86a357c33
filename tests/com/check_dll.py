#!/usr/bin/env python3
"""Reads the built QLMDRV_KX40AB2727.dll back and checks what a host sees without loading it:
the four exports, no runtime DLLs of the compiler, and every resource with its values.
Usage: check_dll.py --objdump TOOL --bits 64|32 PATH/TO/QLMDRV_KX40AB2727.dll"""
import argparse
import struct
import subprocess
import sys
import uuid

from checks import check, finish

US_ENGLISH = 0x0409
RT_ICON, RT_STRING, RT_GROUP_ICON, RT_VERSION = 3, 6, 14, 16

# The component's own identifiers never change between builds.
LIBID = uuid.UUID("1B304579-55D0-4EA1-902E-08DA7BCB1FF7")
TYPES = {  # type description name -> (kind, identifier); kind 4 dispatch, 5 class
    "_KernelInformation": (4, uuid.UUID("D1C391D1-804F-40ED-AFDB-8D5BF429E064")),
    "_DDDataModel": (4, uuid.UUID("33FA098D-E926-4152-89AB-040C1D51505C")),
    "KernelInformation": (5, uuid.UUID("940B7DC0-F329-4F6D-A639-7109D0787E5F")),
    "DDDataModel": (5, uuid.UUID("9A5AB238-21E1-43DB-A7AA-5584F268BB82")),
}
VERSION_STRINGS = {
    "CompanyName": "Quandrel",
    "ProductName": "Korvex / RX401 / PKL / FW 1.00.zz / Dev.",
    "FileVersion": "1.04.0188",
    "ProductVersion": "1.4.188.38",
    "InternalName": "QLMDRV_KX40AB2727",
    "OriginalFilename": "QLMDRV_KX40AB2727.dll",
    "OLESelfRegister": "",
}



# ---- PE ----
class Pe:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        assert data[pe:pe + 4] == b"PE\0\0", "not a PE file"
        self.machine, nsections, _, _, _, optsize, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        self.magic = struct.unpack_from("<H", data, opt)[0]
        dirs = opt + (112 if self.magic == 0x20B else 96)
        self.rsrc_rva, self.rsrc_size = struct.unpack_from("<II", data, dirs + 2 * 8)
        self.sections = []
        for i in range(nsections):
            s = opt + optsize + 40 * i
            vsize, va, rawsize, rawptr = struct.unpack_from("<IIII", data, s + 8)
            self.sections.append((va, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError(f"rva {rva:#x} outside every section")

    def resources(self):
        """{(type, name): {language: bytes}}; type and name are numbers or upper-case strings."""
        base = self.offset(self.rsrc_rva)
        out = {}

        def entries(off):
            named, ids = struct.unpack_from("<HH", self.data, base + off + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + off + 16 + 8 * i)
                if name & 0x80000000:
                    p = base + (name & 0x7FFFFFFF)
                    n = struct.unpack_from("<H", self.data, p)[0]
                    name = self.data[p + 2:p + 2 + 2 * n].decode("utf-16-le")
                yield name, target

        for rtype, t in entries(0):
            for rname, n in entries(t & 0x7FFFFFFF):
                for lang, leaf in entries(n & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    out.setdefault((rtype, rname), {})[lang] = self.data[self.offset(rva):self.offset(rva) + size]
        return out


# ---- type library ----
def typelib(data):
    """(library identifier, lcid, version, [(name, kind, identifier)])."""
    magic, _, posguid, lcid, _, varflags, version, _, count = struct.unpack_from("<4s8i", data, 0)
    assert magic == b"MSFT", "not a type library"
    p = 0x54 + (4 if varflags & 0x100 else 0) + 4 * count
    seg = [struct.unpack_from("<4i", data, p + 16 * i) for i in range(15)]
    typeinfos, guids, names = seg[0][0], seg[5][0], seg[7][0]

    def guid(pos):
        return uuid.UUID(bytes_le=data[guids + pos:guids + pos + 16])

    types = []
    for i in range(count):
        fields = struct.unpack_from("<14i", data, typeinfos + 0x64 * i)
        kind, pos, name_off = fields[0] & 0xF, fields[11], fields[13]
        length = data[names + name_off + 8]
        types.append((data[names + name_off + 12:names + name_off + 12 + length].decode(), kind, guid(pos)))
    return guid(posguid), lcid, version, types


# ---- version block ----
def version_nodes(data, off=0):
    """(key, value bytes, value type, children) of the node at off, and its end."""
    length, value_len, vtype = struct.unpack_from("<HHH", data, off)
    end = off + length
    p = off + 6
    key_end = p
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[p:key_end].decode("utf-16-le")
    p = (key_end + 2 + 3) & ~3
    value_bytes = value_len * 2 if vtype == 1 else value_len
    value = data[p:p + value_bytes]
    p = (p + value_bytes + 3) & ~3
    children = []
    while p < end:
        child, p = version_nodes(data, p)
        children.append(child)
        p = (p + 3) & ~3
    return (key, value, vtype, children), end


def check_version(block):
    (key, fixed, _, children), _ = version_nodes(block)
    check("version block key", key == "VS_VERSION_INFO", key)
    sig, _, fms, fls, pms, pls, mask, flags, os, ftype, subtype = struct.unpack_from("<11I", fixed)
    check("version signature", sig == 0xFEEF04BD)
    fv = (fms >> 16, fms & 0xFFFF, fls >> 16, fls & 0xFFFF)
    pv = (pms >> 16, pms & 0xFFFF, pls >> 16, pls & 0xFFFF)
    check("fixed file version 1.4.188.38", fv == (1, 4, 188, 38), str(fv))
    check("fixed product version 1.4.0.188", pv == (1, 4, 0, 188), str(pv))
    check("no file flags", flags == 0, hex(flags))
    check("operating system 32-bit Windows", os == 0x4, hex(os))
    check("file type DLL", ftype == 2, str(ftype))
    strings, translation = None, None
    for ckey, _, _, kids in children:
        if ckey == "StringFileInfo":
            tables = {k: t for k, _, _, t in kids}
            check("one string table, US English, Unicode", list(tables) == ["040904B0"], str(list(tables)))
            strings = {k: v.decode("utf-16-le").rstrip("\0") for k, v, _, _ in tables.get("040904B0", [])}
        if ckey == "VarFileInfo":
            for k, v, _, _ in kids:
                if k == "Translation":
                    translation = struct.unpack("<%dH" % (len(v) // 2), v)
    check("version strings", strings == VERSION_STRINGS, str(strings))
    check("translation US English, code page 1200", translation == (US_ENGLISH, 1200), str(translation))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("--bits", type=int, choices=(32, 64), required=True)
    ap.add_argument("dll")
    args = ap.parse_args()
    data = open(args.dll, "rb").read()
    pe = Pe(data)
    check("machine", pe.machine == (0x8664 if args.bits == 64 else 0x14C), hex(pe.machine))

    dump = subprocess.run([args.objdump, "-p", args.dll], capture_output=True, text=True, check=True).stdout
    table = dump.split("[Ordinal/Name Pointer] Table", 1)[1] if "[Ordinal/Name Pointer] Table" in dump else ""
    exports = sorted(line.split("]")[-1].strip() for line in table.splitlines() if line.strip().startswith("["))
    check("exports", exports == ["DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"],
          str(exports))
    imports = sorted(line.split(":", 1)[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line)
    runtime = [d for d in imports if d.startswith(("libstdc++", "libgcc", "libwinpthread"))]
    check("no compiler runtime DLLs", not runtime, str(runtime))

    res = pe.resources()
    for (rtype, name), langs in res.items():
        check(f"resource {rtype}/{name} in US English only", list(langs) == [US_ENGLISH], str(list(langs)))

    def one(rtype, name):
        langs = res.get((rtype, name), {})
        check(f"resource {rtype}/{name} present", US_ENGLISH in langs)
        return langs.get(US_ENGLISH, b"")

    lib = one("TYPELIB", 1)
    libid, lcid, version, types = typelib(lib)
    check("type library identifier", libid == LIBID, str(libid))
    check("type library locale 0x0409", lcid == US_ENGLISH, hex(lcid))
    check("type library version 1.0", version == 1, hex(version))
    check("type library holds the four type descriptions", {n: (k, g) for n, k, g in types} == TYPES, str(types))

    for rtype, iface in (("_IID_KERNELINFORMATION", "_KernelInformation"), ("_IID_DDDATAMODEL", "_DDDataModel")):
        rec = one(rtype, 1)
        check(f"{rtype} is 20 bytes", len(rec) == 20, str(len(rec)))
        if len(rec) == 20:
            check(f"{rtype} length field 16", struct.unpack_from("<I", rec)[0] == 16)
            check(f"{rtype} names the {iface} of the type library",
                  uuid.UUID(bytes_le=rec[4:]) == TYPES[iface][1], str(uuid.UUID(bytes_le=rec[4:])))

    for group, size in ((100, 32), (101, 48)):
        g = one(RT_GROUP_ICON, group)
        if len(g) < 6 + 14:
            check(f"icon group {group} readable", False)
            continue
        _, gtype, count = struct.unpack_from("<HHH", g)
        w, h, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", g, 6)
        check(f"icon group {group}: one {size}x{size} 24-bit image", (gtype, count, w, h, bits) == (1, 1, size, size, 24),
              str((gtype, count, w, h, bits)))
        image = one(RT_ICON, icon_id)
        hdr = struct.unpack_from("<IiiHH", image) if len(image) >= 16 else None
        check(f"icon {icon_id} bitmap {size}x{size}, 24 bits", hdr == (40, size, 2 * size, 1, 24), str(hdr))

    block = one(RT_STRING, 1000 // 16 + 1)
    table, p = [], 0
    while p + 2 <= len(block) and len(table) < 16:
        n = struct.unpack_from("<H", block, p)[0]
        table.append(block[p + 2:p + 2 + 2 * n].decode("utf-16-le"))
        p += 2 + 2 * n
    check("string 1000", len(table) == 16 and table[1000 % 16] == "QUANDREL", str(table))
    check("no other string", [s for i, s in enumerate(table) if i != 1000 % 16 and s] == [], str(table))

    check_version(one(RT_VERSION, 1))
    expected = {("TYPELIB", 1), ("_IID_KERNELINFORMATION", 1), ("_IID_DDDATAMODEL", 1), (RT_GROUP_ICON, 100),
                (RT_GROUP_ICON, 101), (RT_STRING, 1000 // 16 + 1), (RT_VERSION, 1)}
    extra = {k for k in res if k[0] != RT_ICON} - expected
    check("no other resources", not extra, str(extra))

    return finish()


if __name__ == "__main__":
    sys.exit(main())
