#include "uploader_cmd/Usage.h"

namespace uploader_cmd {

void printUsage(QTextStream& out) {
    out << "Trenvik Vesk uploader\n"
           "uploader_trenvik-vesk_cmd [OPTIONS] [file]\n"
           "\n"
           "If no file is specified, \"image.bin\" will be used.\n"
           "\n"
           "Options:\n"
           "-h, --help, -?        : show this help message\n"
           "-r, --reset           : reset device\n"
           "-e, --erase           : erase device memory\n"
           "-u, --upload          : upload image to device memory\n"
           "-d, --download        : download device memory to file\n"
           "-o, --overwrite       : overwrite existing file\n"
           "-f, --format:<format> : force file format.\n"
           "                        Possible values are \"bin\" and \"hex\".\n"
           "                        If not specified, file format will depend on the file extension.\n"
           "                        If no or unknown file extension is given, binary format will be used.\n"
           "\n"
           "Advanced options:\n"
           "--startaddress:<address> : address in flash memory where the operation starts.\n"
           "                           Specified as HEX value. Default is 0x08000000.\n"
           "                           When uploading a HEX file this value may be ignored!\n"
           "--numblocks:<number>     : number of blocks to read [1-512]. Default is 512.\n"
           "--blocksize:<size>       : size of a block to read [1-256]. Default is 256 bytes.\n"
           "\n";
    out.flush();
}

} // namespace uploader_cmd
