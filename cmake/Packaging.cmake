# The Debian package: cpack -G DEB in the build folder makes mirov_<version>_<arch>.deb, which
# installs into /usr. dpkg-shlibdeps (dpkg-dev) names the libraries' packages; what is loaded
# at run time rather than linked is named by hand.
set(CPACK_PACKAGE_NAME mirov)
set(CPACK_PACKAGE_VENDOR "MIROV developers")
set(CPACK_PACKAGE_CONTACT "MIROV developers <mirov@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electron diffraction pattern indexing")
set(CPACK_PACKAGE_DESCRIPTION
    "MIROV indexes single-crystal electron diffraction patterns recorded in a transmission\n"
    "electron microscope. From a unit cell, a space group, the camera constant and three\n"
    "distances measured on a pattern it finds the reflections and zone axes that explain\n"
    "them, draws the calculated pattern and a zone-axis map, and measures spots and\n"
    "intensities on a recorded pattern.\n"
    "\n"
    "The package holds the program mirov, the command-line tool mirov-cli, the Python\n"
    "module mirov and a sample recorded pattern in /usr/share/mirov/examples.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window-system plugins at run time, the pictures' labels are drawn in DejaVu
# Sans, and the Python module (python/CMakeLists.txt) needs its python3 and numpy.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
if(TARGET mirov_python)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${MIROV_PYTHON_DEPENDS}")
endif()

include(CPack)
