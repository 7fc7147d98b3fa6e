# The database engine: SQLite3 Multiple Ciphers, a current SQLite with SQLCipher-compatible encryption,
# compiled once per build folder from its amalgamation as the static library orv_sqlite3. The source comes
# from the pinned npm package that tools/install-deps.sh fetches into downloads/; it is checked against the
# pinned checksum and unpacked here, in the build folder, never into the repository.

file(STRINGS ${PROJECT_SOURCE_DIR}/tools/sqlite3mc.pin pin REGEX "^SQLITE3MC_[A-Z0-9]+=")
foreach(line ${pin})
    string(REGEX MATCH "^([A-Z0-9_]+)=(.*)$" _ "${line}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

set(sqlite3mc_tarball ${PROJECT_SOURCE_DIR}/downloads/${SQLITE3MC_PACKAGE}-${SQLITE3MC_VERSION}.tgz)
if(NOT EXISTS ${sqlite3mc_tarball})
    message(FATAL_ERROR "${sqlite3mc_tarball} is missing: run tools/install-deps.sh first.")
endif()
file(SHA256 ${sqlite3mc_tarball} sqlite3mc_sha256)
if(NOT sqlite3mc_sha256 STREQUAL SQLITE3MC_SHA256)
    message(FATAL_ERROR "${sqlite3mc_tarball} does not have the pinned checksum ${SQLITE3MC_SHA256}.")
endif()

set(sqlite3mc_dir ${CMAKE_BINARY_DIR}/sqlite3mc-${SQLITE3MC_VERSION})
if(NOT EXISTS ${sqlite3mc_dir}/sqlite3.c OR NOT EXISTS ${sqlite3mc_dir}/sqlite3.h)
    file(REMOVE_RECURSE ${sqlite3mc_dir})
    file(ARCHIVE_EXTRACT INPUT ${sqlite3mc_tarball} DESTINATION ${sqlite3mc_dir}/unpacked
         PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
    foreach(name sqlite3.c sqlite3.h)
        file(RENAME ${sqlite3mc_dir}/unpacked/package/deps/sqlite3/${name} ${sqlite3mc_dir}/${name})
    endforeach()
    file(REMOVE_RECURSE ${sqlite3mc_dir}/unpacked)
endif()

add_library(orv_sqlite3 STATIC ${sqlite3mc_dir}/sqlite3.c)
target_include_directories(orv_sqlite3 SYSTEM PUBLIC ${sqlite3mc_dir})
# Plain C: nothing for Qt's generators.
set_target_properties(orv_sqlite3 PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
# Upstream's code, built as upstream ships it: its warnings are not ours to fix.
target_compile_options(orv_sqlite3 PRIVATE -w)
if(ORV_SANITIZE)
    target_compile_options(orv_sqlite3 PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
endif()
target_link_libraries(orv_sqlite3 PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)

# Every option of the engine, with why.
target_compile_definitions(orv_sqlite3
    PRIVATE
        # The files are SQLCipher files: earlier builds wrote them, and support staff read them with Debian's shell.
        CODEC_TYPE=CODEC_TYPE_SQLCIPHER
        # SQLCipher's version-3 scheme (legacy=3: PBKDF2-SHA1, 64,000 rounds, HMAC-SHA1), as Debian's SQLCipher 3 writes it.
        SQLITE3MC_USE_SQLCIPHER_LEGACY
        SQLCIPHER_VERSION_DEFAULT=SQLCIPHER_VERSION_3
        # Temporary tables, indexes and sorts stay in memory: a temporary file would hold data unencrypted.
        SQLITE_TEMP_STORE=2
        # No connection can load code: no SQL or database file, however crafted, reaches a shared library.
        SQLITE_OMIT_LOAD_EXTENSION
    PUBLIC
        # The page size of the cipher, part of the file format (legacy_page_size): 4 KiB, as earlier builds wrote.
        ORV_CIPHER_PAGE_SIZE=4096)
