// The stand-in of the document-management installation's programs for the tests: one executable copied
// under the names of the main program, the document launcher and the scanner tool into a test's
// executables folder. Each run appends its name and arguments, one per line, then "--", to "appels.txt"
// beside it and keeps a copy of the request file it was given ("demande_recue.xml"). It answers from the
// folder "scenario" beside it: the main program copies every file of it into the response folder it
// creates; the scanner tool copies "Reponse_Scanner.ini" to the answer path when the scenario has one.
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path moi = fs::read_symlink("/proc/self/exe");
  const fs::path dossier = moi.parent_path();
  std::ofstream appels(dossier / "appels.txt", std::ios::app | std::ios::binary);
  appels << moi.filename().string() << "\n";
  std::string demande, reponse;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    appels << a << "\n";
    if (a.rfind("-DEMANDE=", 0) == 0) demande = a.substr(9);
    if (a.rfind("-REPONSE=", 0) == 0) reponse = a.substr(9);
  }
  appels << "--\n";
  std::error_code ec;
  if (!demande.empty()) fs::copy_file(demande, dossier / "demande_recue.xml", fs::copy_options::overwrite_existing, ec);
  const fs::path scenario = dossier / "scenario";
  if (reponse.empty()) return 0;
  if (moi.filename().string().find("Scanner") != std::string::npos) {
    if (fs::exists(scenario / "Reponse_Scanner.ini", ec))
      fs::copy_file(scenario / "Reponse_Scanner.ini", reponse, fs::copy_options::overwrite_existing, ec);
    return 0;
  }
  fs::create_directories(reponse, ec);
  for (fs::directory_iterator it(scenario, ec), fin; !ec && it != fin; it.increment(ec))
    if (it->is_regular_file()) fs::copy_file(it->path(), fs::path(reponse) / it->path().filename(), fs::copy_options::overwrite_existing, ec);
  return 0;
}
