#include "reports/qt/BureautiqueLibreOffice.h"

#include <poppler-qt6.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>

#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELZip.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

std::mutex& VerrouLibreOffice() {
  static std::mutex m;
  return m;
}

// Formulas of every workbook recalculated when it is loaded (Excel and OpenDocument files alike), so that a
// converted workbook never shows the values its file last held.
constexpr const char* ReglagesRecalcul =
    "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\">"
    "<value>0</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"ODFRecalcMode\" oor:op=\"fuse\">"
    "<value>0</value></prop></item>\n";
constexpr const char* FinReglages = "</oor:items>";

// The version of the suite (its major and minor numbers, "7.4"), as its installation's settings give it; empty
// when they cannot be read.
std::string VersionSuite(const std::string& Programme) {
  const std::string installe = TBureautiqueLibreOffice::ProgrammeInstalle(Programme);
  std::error_code ec;
  const fs::path programme = fs::canonical(installe, ec);
  if (installe.empty() || ec) return {};
  std::ifstream flux(programme.parent_path().parent_path() / "share" / "registry" / "main.xcd", std::ios::binary);
  const std::string texte((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
  const size_t propriete = texte.find("<prop oor:name=\"ooSetupVersion\">");
  const size_t debut = texte.find("<value>", propriete);
  const size_t fin = texte.find("</value>", debut);
  if (propriete == std::string::npos || debut == std::string::npos || fin == std::string::npos) return {};
  return texte.substr(debut + 7, fin - debut - 7);
}

// The profile's folder, its settings completed first. At each start in which the profile does not name the
// version that last ran, the suite runs its drawing self-tests, seconds of drawing into fresh memory, and only
// a window it shows would record that version: a conversion without window never does. So the profile names
// the version of the suite it serves; the settings the suite wrote there itself are kept.
std::string Profil(const std::string& Programme, bool Recalculer) {
  const fs::path dossier = fs::path(KELChemin::GetCheminTempUtilisateur()) / (Recalculer ? "libreoffice-recalcul" : "libreoffice");
  const fs::path reglages = dossier / "user" / "registrymodifications.xcu";
  std::string texte;
  if (fs::exists(reglages)) {
    std::ifstream flux(reglages, std::ios::binary);
    texte.assign(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
  }
  std::string ajouts;
  if (Recalculer && texte.empty()) ajouts = ReglagesRecalcul;
  if (texte.find("\"ooSetupLastVersion\"") == std::string::npos) {
    const std::string version = VersionSuite(Programme);
    if (!version.empty())
      ajouts += "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">"
                "<value>" + version + "</value></prop></item>\n";
  }
  if (texte.empty())
    texte = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" + std::string(FinReglages) + "\n";
  const size_t fin = texte.rfind(FinReglages);
  if (ajouts.empty() || fin == std::string::npos) return dossier.string();
  texte.insert(fin, ajouts);
  fs::create_directories(reglages.parent_path());
  std::ofstream(reglages, std::ios::binary | std::ios::trunc) << texte;
  return dossier.string();
}

// The value of an attribute w:<Nom>="..." in an element's text; 0 when absent.
double AttributTwips(const std::string& Element, const std::string& Nom) {
  const std::string cle = "w:" + Nom + "=\"";
  const size_t p = Element.find(cle);
  if (p == std::string::npos) return 0;
  return std::atof(Element.c_str() + p + cle.size());
}

}  // namespace

std::string TBureautiqueLibreOffice::ProgrammeInstalle(const std::string& Programme) {
  if (Programme.find('/') != std::string::npos) return fs::exists(Programme) ? Programme : std::string();
  const char* chemin = std::getenv("PATH");
  std::stringstream s(chemin ? chemin : "");
  for (std::string d; std::getline(s, d, ':');) {
    const fs::path p = fs::path(d) / Programme;
    if (!d.empty() && ::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

bool TBureautiqueLibreOffice::ConvertirEnPdf(const std::string& Source, const std::string& Cible, bool Recalculer) {
  std::lock_guard<std::mutex> verrou(VerrouLibreOffice());
  if (!fs::exists(Source)) return false;
  std::string modele = (fs::path(KELChemin::GetCheminTempUtilisateur()) / "conversionXXXXXX").string();
  if (!::mkdtemp(modele.data())) return false;
  const fs::path sortie = modele;
  const std::vector<std::string> arguments = {FProgramme, "--headless", "--norestore", "--nolockcheck",
                                              "-env:UserInstallation=file://" + Profil(FProgramme, Recalculer), "--convert-to", "pdf",
                                              "--outdir", sortie.string(), Source};
  const int32_t code = KELExecuter::ExecDOS(arguments, false);
  const fs::path produit = sortie / fs::path(Source).filename().replace_extension(".pdf");
  bool ok = code == 0 && fs::exists(produit);
  std::error_code ec;
  if (ok) {
    fs::rename(produit, Cible, ec);
    if (ec) {
      fs::copy_file(produit, Cible, fs::copy_options::overwrite_existing, ec);
      ok = !ec;
    }
  } else {
    KELLog::Signaler("Conversion en PDF de \"" + Source + "\" impossible (code " + std::to_string(code) + ")");
  }
  fs::remove_all(sortie, ec);
  return ok;
}

QImage TBureautiqueLibreOffice::PremierePage(const std::string& Fichier) {
  std::string modele = (fs::path(KELChemin::GetCheminTempUtilisateur()) / "apercuXXXXXX").string();
  if (!::mkdtemp(modele.data())) throw EKELException("Bureautique", "Conversion impossible de \"" + Fichier + "\" !");
  const fs::path pdf = fs::path(modele) / (fs::path(Fichier).stem().string() + ".pdf");
  if (!ConvertirEnPdf(Fichier, pdf.string(), true))
    throw EKELException("Bureautique", "Conversion impossible de \"" + Fichier + "\" !");
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(QString::fromStdString(pdf.string()));
  QImage image;
  if (doc && doc->numPages() > 0) {
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    if (std::unique_ptr<Poppler::Page> page = doc->page(0)) image = page->renderToImage(96, 96);
  }
  std::error_code ec;
  fs::remove_all(modele, ec);
  if (image.isNull()) throw EKELException("Bureautique", "Conversion impossible de \"" + Fichier + "\" !");
  return image;
}

QImage TBureautiqueLibreOffice::ImageDocument(const std::string& Fichier) { return PremierePage(Fichier); }

QImage TBureautiqueLibreOffice::ImageFeuille(const std::string& Fichier, bool PlageUtilisee) {
  (void)PlageUtilisee;
  return PremierePage(Fichier);
}

std::array<double, 4> TBureautiqueLibreOffice::MargesPoints(const std::string& Fichier) {
  TEncryptedZipFile zip;
  zip.Open(Fichier, zmRead);
  const int i = zip.IndexOf("word/document.xml");
  if (i < 0) throw EKELException("Bureautique", "Marges illisibles dans \"" + Fichier + "\" !");
  const std::vector<uint8_t> octets = zip.Read(i);
  const std::string xml(octets.begin(), octets.end());
  const size_t debut = xml.find("<w:pgMar");
  if (debut == std::string::npos) throw EKELException("Bureautique", "Marges illisibles dans \"" + Fichier + "\" !");
  const std::string element = xml.substr(debut, xml.find('>', debut) - debut);
  // Twentieths of a point.
  return {AttributTwips(element, "left") / 20.0, AttributTwips(element, "right") / 20.0,
          AttributTwips(element, "top") / 20.0, AttributTwips(element, "bottom") / 20.0};
}

bool InstallerBureautiqueLibreOffice() {
  const std::string programme = TBureautiqueLibreOffice::ProgrammeInstalle();
  if (programme.empty()) {
    DefinirBureautique(nullptr);
    return false;
  }
  DefinirBureautique(std::make_shared<TBureautiqueLibreOffice>(programme));
  return true;
}

}  // namespace kel
