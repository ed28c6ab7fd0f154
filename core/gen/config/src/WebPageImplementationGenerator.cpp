#include "orvogen/gen/WebPageImplementationGenerator.h"

namespace orvogen::gen {

WebPageImplementationGenerator::WebPageImplementationGenerator(
    const std::shared_ptr<orvoutil::gen::c::CSourceFile>& file,
    const std::shared_ptr<session::CodegenSession>&)
    : CSourceFileGenerator(file) {}

void WebPageImplementationGenerator::visitProject(std::shared_ptr<orvogen::model::Project>) {
    file() << R"page(extern int sprintf(char *out, const char *format, ...);

/* Web page */
const char webpage_header[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\""
"\"http://www.w3.org/TR/html4/strict.dtd\">"
"<html>"
"<head>"
"<title>Trenvik Vesk</title>"
"</head>"
"<body>";

const char webpage_footer[] = "</body>"
"</html>";

#define webpage_size 1024
char webpage[webpage_size];

const char* page( void )
{
  memset( webpage, 0, webpage_size);
  sprintf( webpage, "%s\n%s", webpage_header, webpage_footer );
  
  return webpage;
}
)page";
}

void WebPageImplementationGenerator::visitProjectSettings(std::shared_ptr<orvogen::model::ProjectSettings>) {}

} // namespace orvogen::gen
