"""Builds the fincalc Python module, with the library inside the package.

The library packaged is found, in this order, through FINCALC_LIBRARY (the
path of libfincalc.so.1), FINCALC_PREFIX (an install prefix), pkg-config, or
the build tree beside this directory (build/libfincalc.so.1). It is copied
into the package on every build, so a build against another library never
keeps the last one, and the module loads it from beside itself. The module's
native half is compiled from this tree: the reference host and the module
source."""

import os
import shutil
import subprocess

import pybind11
from setuptools import Extension, setup
from setuptools.command.build_py import build_py

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)


def library_path():
    """The library to package, and the places looked at for it."""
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
        if libdir:
            return os.path.join(libdir, "libfincalc.so.1")
    except (OSError, subprocess.CalledProcessError):
        pass
    return os.path.join(root, "build", "libfincalc.so.1")


class build_py_with_library(build_py):
    """Copies the library into the package beside the module."""

    def run(self):
        super().run()
        library = library_path()
        if not os.path.isfile(library):
            raise SystemExit(f"fincalc: no library to package at {library}: build it (scripts/test) or name "
                             "it with FINCALC_LIBRARY or FINCALC_PREFIX")
        target = os.path.join(self.build_lib, "fincalc", "libfincalc.so.1")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(library, target)  # always: never the copy of an earlier build


native = Extension(
    "fincalc._fincalc",
    sources=[os.path.join(here, "src", "_fincalc.cpp"), os.path.join(root, "host", "refhost", "refhost.cpp")],
    include_dirs=[pybind11.get_include(), root, os.path.join(root, "host", "refhost"), os.path.join(root, "host"), os.path.join(root, "fc", "include")],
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
    cmdclass={"build_py": build_py_with_library},
    install_requires=["numpy"],
    python_requires=">=3.9",
)
