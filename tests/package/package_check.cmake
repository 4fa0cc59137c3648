# Makes the Debian package with cpack in WORK, checks its files and control fields, unpacks it
# and runs mirov-cli and the Python module from the unpacked /usr.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${status}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(${CPACK} -G DEB --config ${CONFIG} -B ${WORK})
file(GLOB deb ${WORK}/mirov_*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages named mirov_*.deb in ${WORK}")
endif()

# Files: the programs, the module for Debian's python3, the menu entry, its icons, the sample.
run(dpkg-deb -c ${deb})
set(listing "${out}")
foreach(path IN ITEMS
    usr/bin/mirov usr/bin/mirov-cli
    "usr/lib/python3/dist-packages/mirov\\.cpython-[^/ ]+\\.so"
    usr/share/applications/mirov.desktop
    usr/share/icons/hicolor/scalable/apps/mirov.svg usr/share/icons/hicolor/256x256/apps/mirov.png
    usr/share/mirov/examples/al_0-11.bmp usr/share/mirov/examples/al_0-11_1024x1024.raw)
  if(NOT listing MATCHES " \\./${path}\n")
    message(FATAL_ERROR "The package lacks /${path}:\n${listing}")
  endif()
endforeach()

# Control fields.
foreach(field_value IN ITEMS "Package=mirov" "Version=${VERSION}" "Section=science")
  string(REPLACE "=" ";" pair ${field_value})
  list(GET pair 0 field)
  list(GET pair 1 expected)
  run(dpkg-deb -f ${deb} ${field})
  string(STRIP "${out}" value)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${field} is \"${value}\", not \"${expected}\"")
  endif()
endforeach()

# Depends: Debian package names, each with at most a version; the libraries' packages found.
run(dpkg-deb -f ${deb} Depends)
string(STRIP "${out}" depends)
string(REPLACE ", " ";" entries "${depends}")
set(names "")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^([a-z0-9][a-z0-9+.-]+)( \\((<<|<=|=|>=|>>) [0-9][A-Za-z0-9.+~:-]*\\))?$")
    message(FATAL_ERROR "\"${entry}\" in Depends is not a Debian package name: ${depends}")
  endif()
  list(APPEND names ${CMAKE_MATCH_1})
endforeach()
foreach(name IN ITEMS libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libstdc++6 libc6 python3 python3-numpy)
  if(NOT name IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${name}: ${depends}")
  endif()
endforeach()

# The unpacked package works on its own, nothing taken from the build folder.
set(root ${WORK}/root)
run(dpkg-deb -x ${deb} ${root})
run(${root}/usr/bin/mirov-cli cell --cell 4.05 4.05 4.05 90 90 90 --sg 225)
if(NOT out MATCHES "a\\* b\\* c\\* \\(1/A\\) +0\\.2469 +0\\.2469 +0\\.2469")
  message(FATAL_ERROR "The installed mirov-cli printed:\n${out}")
endif()
run(ldd ${root}/usr/bin/mirov)
if(out MATCHES "not found")
  message(FATAL_ERROR "The installed mirov misses libraries:\n${out}")
endif()
run(${CMAKE_COMMAND} -E compare_files ${EXAMPLES}/al_0-11.bmp ${root}/usr/share/mirov/examples/al_0-11.bmp)

set(site ${root}/usr/lib/python3/dist-packages)
run(${CMAKE_COMMAND} -E env PYTHONPATH=${site} ${PYTHON} -c [[
import mirov
al = mirov.Cell(4.05, 4.05, 4.05, 90, 90, 90, sg=225)
found = mirov.index(al, (10.7, 12.4, 10.7), 0.2, camera_length=1000)
spots = mirov.simulate(al, (0, 1, -1), camera_length=1000)
print(mirov.__file__, len(found["solutions"]), type(spots["x"]).__name__)
]])
if(NOT out MATCHES "^${site}/mirov\\.[^ ]+\\.so 24 ndarray\n$")
  message(FATAL_ERROR "The installed Python module gave:\n${out}")
endif()
message(STATUS "${deb}: ${depends}")
