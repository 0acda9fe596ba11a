// The floors for the generation benchmark: write a given set of files with given bytes and nothing else.
// Plain: open, write, close, with no care for half-written files. --atomic: each file written unnamed and
// linked into place when complete, the crash safety the program gives its pages.
// Input: a pack file of records "name\n" + decimal size + "\n" + bytes, made from a generated site with
// `floor_writer --pack SITEDIR/ PACK` (untimed).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static int pack(const std::string& dir, const char* packFile)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return 1;
    std::ofstream out(packFile, std::ios::binary);
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        struct stat st
        {
        };
        if (stat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        std::ifstream in(dir + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string b = bytes.str();
        out << name << '\n' << b.size() << '\n' << b;
    }
    closedir(d);
    return out ? 0 : 1;
}

static bool writeAtomic(const std::string& dir, const std::string& path, const char* bytes, long size)
{
    const int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0644);
    if (fd < 0 || write(fd, bytes, size) != size)
        return false;
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    const bool linked = linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    return close(fd) == 0 && linked;
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--pack") == 0)
        return pack(argv[2], argv[3]);
    const bool atomic = argc == 4 && std::strcmp(argv[1], "--atomic") == 0;
    if (atomic) {
        ++argv;
        --argc;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_writer [--atomic] PACK OUTDIR/\n");
        return 2;
    }
    const int in = open(argv[1], O_RDONLY);
    struct stat st
    {
    };
    if (in < 0 || fstat(in, &st) != 0)
        return 1;
    const char* data = static_cast<const char*>(mmap(nullptr, st.st_size, PROT_READ, MAP_PRIVATE, in, 0));
    if (data == MAP_FAILED)
        return 1;
    const std::string dir = argv[2];
    const char* p = data;
    const char* end = data + st.st_size;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const std::string name(p, nl);
        char* after = nullptr;
        const long size = std::strtol(nl + 1, &after, 10);
        const char* bytes = after + 1;
        const std::string path = dir + name;
        if (atomic) {
            if (!writeAtomic(dir, path, bytes, size))
                return 1;
        } else {
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || write(fd, bytes, size) != size || close(fd) != 0)
                return 1;
        }
        p = bytes + size;
    }
    return 0;
}
