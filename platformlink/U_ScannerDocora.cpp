/*
 * Runs the external scanner tool and turns its INI answer into a file path and a document name.
 * Executer clears the previous result, removes any old answer file, launches the tool, then reads
 * two keys of the SCAN section through LireValeurIniScanner. Failures raised on the way end in one
 * handler that warns the user and empties both results.
 */
#include "platformlink/U_ScannerDocora.h"

#include <filesystem>
#include <fstream>

#include "data/KELDALOutils.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_Docora.h"

namespace kel {

namespace {

// The value of Cle in [Section] of an INI text (names compared without regard to case); "" when missing.
std::string LireValeurIniScanner(const std::string& Texte, const std::string& Section, const std::string& Cle) {
  bool dansSection = false;
  for (const std::string& brute : KELFichier::DecouperLignes(Texte)) {
    const std::string ligne = Trim(brute);
    // Skipping blank lines here also lets front() and back() be used below.
    if (ligne.empty() || ligne[0] == ';') continue;
    if (ligne.front() == '[' && ligne.back() == ']') {
      dansSection = UpperCase(Trim(ligne.substr(1, ligne.size() - 2))) == UpperCase(Section);
      continue;
    }
    // The line is cut at its first equals sign, so "NOM=a=b" gives "a=b". The first matching key
    // wins.
    const size_t egal = ligne.find('=');
    if (dansSection && egal != std::string::npos && UpperCase(Trim(ligne.substr(0, egal))) == UpperCase(Cle))
      return Trim(ligne.substr(egal + 1));
  }
  return {};
}

}  // namespace

bool TScannerDocora::Executer() {
  FFichier.clear();
  FNomDocument.clear();
  try {
    const std::string outil = CheminExecutableGED(ExecutableScannerGED, false);
    if (!KELFichier::Existe(outil)) throw EGestionErreur(Format("Le fichier \"%s\" est introuvable !", outil));
    const std::string reponse = dal::Joindre(ParametrageCommun().RepTemporaire, "Reponse_Scanner.ini");
    std::error_code ec;
    // The old answer must be gone before the launch: if the user cancels, it would otherwise be
    // read as the result of this scan.
    if (std::filesystem::exists(reponse, ec) && !std::filesystem::remove(reponse, ec))
      throw EGestionErreur(Format("Impossible de supprimer le fichier \"%s\" !", reponse));
    KELExecuter::ExecDOS({outil, "-REPONSE=" + reponse}, true, SW_SHOWNORMAL);
    if (KELFichier::Existe(reponse)) {
      const std::string texte = KELFichier::LireFichier(reponse);
      FFichier = LireValeurIniScanner(texte, "SCAN", "CHEMIN_COMPLET");
      const std::string nom = LireValeurIniScanner(texte, "SCAN", "NOM");
      const std::string fichier = dal::ExtraireNomFichier(FFichier);
      const size_t point = fichier.rfind('.');
      // The user's name takes the extension of the scanned file: "Contrat" with "scan01.pdf" gives
      // "Contrat.pdf".
      FNomDocument = nom + (point == std::string::npos ? std::string() : fichier.substr(point));
    }
    // Without an answer file both strings are still empty from the start of the method, which
    // gives a silent false.
    return !FFichier.empty() && !FNomDocument.empty();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    FFichier.clear();
    FNomDocument.clear();
    return false;
  }
}

}  // namespace kel
