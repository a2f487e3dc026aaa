/*
 * Renames the print names of a workbook inside its zip package and has workbooks converted to PDF
 * by the office interface. The renaming unpacks the archive into a work folder, edits
 * xl/workbook.xml as plain text, packs the entries into a second archive next to the source and
 * renames that over it. The add-in routines install nothing and give fixed answers. The PDF
 * conversion turns its failures into log lines and an empty path, whereas the renaming lets its
 * exceptions out.
 */
#include "reports/qt/U_KELExcel.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "reports/qt/BureautiqueLibreOffice.h"
#include "reports/qt/UtilsEditeurQt.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// The defined names of a workbook part: the position and length of each name="..." value, in file order.
struct TNomDefini {
  size_t Position;
  size_t Longueur;
};

// The positions are offsets into Xml as it stands, so they hold only until the text before them
// changes. For <definedName name="A"> at 0, " name=" is found at 12, the value starts at 19 and
// ends at 20: {19, 1}.
std::vector<TNomDefini> NomsDefinis(const std::string& Xml) {
  std::vector<TNomDefini> noms;
  for (size_t p = Xml.find("<definedName"); p != std::string::npos; p = Xml.find("<definedName", p + 1)) {
    const size_t fin = Xml.find('>', p);
    if (fin == std::string::npos) break;
    // " name=" inside this element's start tag only (not "localSheetId" nor the element's name).
    size_t a = Xml.find(" name=\"", p);
    // The enclosing <definedNames> tag matches the search too; the next " name=" lies beyond its
    // ">", so it is passed over here.
    if (a == std::string::npos || a > fin) continue;
    a += 7;
    const size_t b = Xml.find('"', a);
    if (b == std::string::npos || b > fin) continue;
    noms.push_back({a, b - a});
  }
  return noms;
}

void Renommer(std::string& Xml, const std::string& Contient, const std::string& Nouveau) {
  std::vector<TNomDefini> noms = NomsDefinis(Xml);
  // Going backwards keeps the remaining positions right, since a replacement of another length
  // shifts only what follows it. The whole value is replaced: "_xlnm.Print_Area" becomes
  // "Zone_d_impression".
  for (auto it = noms.rbegin(); it != noms.rend(); ++it)
    if (Xml.substr(it->Position, it->Longueur).find(Contient) != std::string::npos)
      Xml.replace(it->Position, it->Longueur, Nouveau);
}

}  // namespace

int KELExcel::ExcelMacroComplInstalle(const std::string& FichierXLA) {
  (void)FichierXLA;
  return -1;
}

bool KELExcel::ExcelActiverMacroCompl(const std::string& FichierXLA, const std::string& FichierEXE) {
  (void)FichierEXE;
  KELLog::Signaler(Format("Erreur lors de l'installation du complément %s : %s", FichierXLA,
                          "les compléments du tableur ne sont pas disponibles sur ce système"));
  return ExcelMacroComplInstalle(fs::path(FichierXLA).filename().string()) < 0;
}

void KELExcel::ExcelDesinstallerComplement(const std::string& FichierXLA, const std::string& FichierEXE) {
  (void)FichierXLA;
  (void)FichierEXE;
}

void KELExcel::ExcelRenommerPrintAreaTitles(const std::string& FichierExcel) {
  const TDossierTravail travail("classeur");
  if (travail.Chemin().empty()) throw EInOutError("Dossier temporaire impossible à créer");
  const fs::path dossier = travail.Chemin();
  std::vector<std::string> entrees;
  {
    TEncryptedZipFile zip;
    zip.Open(FichierExcel, zmRead);
    entrees = zip.FileNames();
    zip.ExtractAll((dossier / "x").string());
  }
  const fs::path partie = dossier / "x" / "xl" / "workbook.xml";
  std::string xml;
  {
    std::ifstream f(partie, std::ios::binary);
    if (!f) return;  // a workbook without names has nothing to rename
    xml.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  const std::string avant = xml;
  Renommer(xml, "Print_Area", "Zone_d_impression");
  Renommer(xml, "Print_Titles", "Impression_des_titres");
  // An unchanged part ends here, with the workbook neither repacked nor touched.
  if (xml == avant) return;
  // The temporary stream is closed at the end of this statement, so the part is complete on disk
  // before it is zipped.
  std::ofstream(partie, std::ios::binary | std::ios::trunc) << xml;
  const std::string aCote = FichierExcel + ".kel_tmp";
  {
    TEncryptedZipFile zip;
    zip.Open(aCote, zmWrite);
    for (const std::string& e : entrees)
      if (!e.empty() && e.back() != '/') zip.Add((dossier / "x" / e).string(), e);
    zip.Close();
  }
  // Both paths share a folder, so this is a plain rename; an exception before it leaves the source
  // workbook as it was.
  fs::rename(aCote, FichierExcel);
}

std::string KELExcel::EnregistrerFichierExcelEnPdf(const std::string& FichierExcel) {
  const fs::path pdf = fs::path(KELChemin::GetCheminTempUtilisateur()) / fs::path(FichierExcel).filename().replace_extension(".pdf");
  std::error_code ec;
  // A PDF left by an earlier conversion must go first, or the fs::exists test below could take it
  // for the new one.
  fs::remove(pdf, ec);
  try {
    if (Bureautique().ConvertirEnPdf(FichierExcel, pdf.string(), true) && fs::exists(pdf)) return pdf.string();
    KELLog::Signaler("Erreur EnregistrerFichierExcelEnPdf: " + FichierExcel + "|Conversion impossible");
  } catch (const std::exception& e) {
    KELLog::Signaler("Erreur EnregistrerFichierExcelEnPdf: " + FichierExcel + "|" + e.what());
  }
  return {};
}

bool KELExcel::ExcelLancerConnexion(const std::string& MsgException) {
  // Only the type of the installed provider is tested; no document is opened.
  if (dynamic_cast<TBureautiqueLibreOffice*>(&Bureautique())) return true;
  const std::string message = MsgException.empty() ? "Aucune suite bureautique n'est disponible !" : MsgException;
  KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  return false;
}

}  // namespace kel
