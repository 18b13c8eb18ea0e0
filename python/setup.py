"""Builds the fincalc Python module against an installed or built library.

The library is found, in this order, through FINCALC_LIBRARY (the path of
libfincalc.so.1), FINCALC_PREFIX (an install prefix), pkg-config, or else at
run time through the system's search path. The module's native half is
compiled from this tree: the reference host and the module source."""

import os
import subprocess

import pybind11
from setuptools import Extension, setup

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)


def library_path():
    if os.environ.get("FINCALC_LIBRARY"):
        return os.environ["FINCALC_LIBRARY"]
    if os.environ.get("FINCALC_PREFIX"):
        for libdir in ("lib", "lib64", "lib/x86_64-linux-gnu"):
            path = os.path.join(os.environ["FINCALC_PREFIX"], libdir, "libfincalc.so.1")
            if os.path.exists(path):
                return path
    try:
        libdir = subprocess.run(["pkg-config", "--variable=libdir", "fincalc"], capture_output=True,
                                text=True, check=True).stdout.strip()
        return os.path.join(libdir, "libfincalc.so.1")
    except (OSError, subprocess.CalledProcessError):
        return ""


native = Extension(
    "fincalc._fincalc",
    sources=[os.path.join(here, "src", "_fincalc.cpp"), os.path.join(root, "host", "refhost.cpp")],
    include_dirs=[pybind11.get_include(), root, os.path.join(root, "host"), os.path.join(root, "fc", "include")],
    define_macros=[("FINCALC_DEFAULT_LIBRARY", '"%s"' % library_path())],
    extra_compile_args=["-std=c++20", "-fvisibility=hidden"],
    libraries=["dl"],
    language="c++",
)

setup(
    name="fincalc",
    version="1.0.0",
    description="Financial calculations of the fincalc library",
    packages=["fincalc"],
    ext_modules=[native],
    install_requires=["numpy"],
    python_requires=">=3.9",
)
