# The Debian package that scripts/package.sh makes with CPack: the browser, kelvo-cli and
# make-template with the application's files (res/). The demo marketplace, the tests and the
# benchmarks serve development and have no install rule, so they stay out.
if(NOT KELVO_BUILD_GUI)
    return()
endif()

# The package is made from what scripts/package.sh has just built; without this, packaging (and
# the install target) would first build every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvo")
set(CPACK_PACKAGE_CONTACT "Kelvo maintainers <maintainers@kelvo.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack indents the lines after the summary and writes the empty line as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Web browser with an assistant that copies marketplace items
A desktop web browser with many windows and a built-in assistant for sellers on an
online marketplace. The assistant copies item listings (title, price, category,
attributes, sale properties, description and pictures) into a local data package
that the marketplace's desktop listing tool imports.

Also holds kelvo-cli, the assistant's headless commands, and make-template, which
makes category template files from readable descriptions.")

# dpkg-shlibdeps finds the libraries the executables link, and with the web engine's library its
# page process. What they load only at run time is named here: the picture plugin of the toolbar
# icons, a font with Chinese characters for the interface and the marketplace's pages, and Qt's
# own texts in Chinese.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-wqy-microhei, qt6-translations-l10n")
# Chinese is typed through the desktop's input method, which reaches a Qt 6 program only through
# a front end of Qt's. Fcitx5's comes in a package of its own; ibus's is part of Qt's GUI library,
# which the executables link.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6")

include(CPack)
