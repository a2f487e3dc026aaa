// The stored documents a print is followed by (see JustificatifsFactureAvoir.h).
#include "yearend/invoices/qt/JustificatifsFactureAvoir.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data/remote/web/TWebPostService.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {

namespace {

// A file is attached once: its name (without folder) is not yet among the preview's labels.
void AjouterFichier(TPrevisualisation& P, const std::string& Fichier) {
  if (Fichier.empty()) return;
  const std::string nom = std::filesystem::path(Fichier).filename().string();
  std::vector<std::string>& noms = P.NomEtats();
  if (!nom.empty() && std::find(noms.begin(), noms.end(), nom) == noms.end()) P.AjouterEtat(nom, Fichier);
}

// The document downloaded from the web platform into the user's temporary folder, under the last part of the
// name the platform gives; empty when it could not be written.
std::string TelechargerDocumentWeb(TWebServiceGED& Client, int32_t Numero) {
  TMemoryStream flux;
  const std::filesystem::path nom = std::filesystem::path(Client.DownloadDocumentGED(Numero, flux)).filename();
  if (nom.empty() || nom == "." || nom == "..") return {};
  const std::filesystem::path chemin = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / nom;
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  f.write(flux.Donnees.data(), static_cast<std::streamsize>(flux.Donnees.size()));
  f.close();
  return f ? chemin.string() : std::string();
}

}  // namespace

std::vector<int32_t> NumerosDocumentsLiens(const std::vector<std::string>& Liens) {
  std::vector<int32_t> numeros;
  for (const std::string& l : Liens) {
    if (Trim(l).empty()) continue;
    const std::string::size_type p = l.find(';');
    numeros.push_back(StrToInt(Trim(p == std::string::npos ? std::string() : l.substr(p + 1))));
  }
  return numeros;
}

void AjouterDocumentsGEDLiens(TPrevisualisation& Previsualisation, const std::vector<std::string>& Liens) {
  const std::vector<int32_t> numeros = NumerosDocumentsLiens(Liens);
  if (numeros.empty()) return;
  if (DataModuleBDDCommun().ModeAccesClient()) {
    TWebServiceGED client(URLPlateformeWeb());
    for (const int32_t n : numeros) {
      try {
        const std::string fichier = TelechargerDocumentWeb(client, n);
        std::error_code ec;
        if (fichier.empty() || !std::filesystem::exists(fichier, ec)) {
          KelMessageDlg::Afficher("Erreur lors de la récupération du fichier GED !", mtWarning, mbOKSeul);
          continue;
        }
        AjouterFichier(Previsualisation, fichier);
      } catch (const std::exception& e) {
        KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
      }
    }
    return;
  }
  std::string code = Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE);
  if (code.empty()) code = CodeDossierEnCours();
  std::unique_ptr<TRecupKELGed> lien;
  try {
    lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
  }
  // A store that refuses the link or the dossier leaves the statements previewed alone.
  if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(code)) return;
  for (const int32_t n : numeros) AjouterFichier(Previsualisation, lien->TrouverDocument(n));
}

}  // namespace kel
