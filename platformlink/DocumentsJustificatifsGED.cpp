// The stored documents a print is followed by (see DocumentsJustificatifsGED.h).
#include "platformlink/DocumentsJustificatifsGED.h"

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
#include "foundation/KELCodes.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

using TFichiers = std::vector<std::pair<std::string, std::string>>;

bool Garde(const TFichiers& Fichiers, const std::string& Nom) {
  return std::any_of(Fichiers.begin(), Fichiers.end(), [&Nom](const auto& F) { return F.first == Nom; });
}

// A file is kept once: its name (without folder) not yet among those kept.
void AjouterFichier(TFichiers& Fichiers, const std::string& Fichier) {
  if (Fichier.empty()) return;
  const std::string nom = std::filesystem::path(Fichier).filename().string();
  if (!nom.empty() && !Garde(Fichiers, nom)) Fichiers.emplace_back(nom, Fichier);
}

// Each document downloaded from the web platform into the user's temporary folder, under the last part of the
// name the platform gives (a name that names no file of the folder is refused). A second document of a name
// already kept is not written: it would replace the first one's file.
TFichiers FichiersPlateformeWeb(const std::vector<int32_t>& Numeros) {
  TFichiers r;
  std::unique_ptr<TWebServiceGED> client;
  try {
    client = std::make_unique<TWebServiceGED>(URLPlateformeWeb());
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    return r;
  }
  for (const int32_t n : Numeros) {
    try {
      TMemoryStream flux;
      const std::filesystem::path nom = std::filesystem::path(client->DownloadDocumentGED(n, flux)).filename();
      const bool valide = !nom.empty() && nom != "." && nom != "..";
      if (valide && Garde(r, nom.string())) continue;
      const std::filesystem::path chemin = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / nom;
      bool ecrit = false;
      if (valide) {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(flux.Donnees.data(), static_cast<std::streamsize>(flux.Donnees.size()));
        f.close();
        ecrit = !f.fail();
      }
      // A file left by an earlier download is no proof: the one just written must be there.
      std::error_code ec;
      if (!ecrit || !std::filesystem::is_regular_file(chemin, ec)) {
        KelMessageDlg::Afficher("Erreur lors de la récupération du fichier GED !", mtWarning, mbOKSeul);
        continue;
      }
      r.emplace_back(nom.string(), chemin.string());
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    }
  }
  return r;
}

TFichiers FichiersComposant(const std::vector<int32_t>& Numeros) {
  TFichiers r;
  std::string code = Trim(DataModuleBDDCommun().EnregDossier().ADR_CODE);
  if (code.empty()) code = CodeDossierEnCours();
  std::unique_ptr<TRecupKELGed> lien;
  // A component that cannot be made says why; the statement is then printed without its documents.
  try {
    lien = CreerDialogueQuibClient<TRecupKELGed>(true);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    return r;
  }
  // A store that refuses the link or the dossier gives nothing.
  if (!lien || !lien->Connecter() || !lien->DefinirCodeDossier(code)) return r;
  for (const int32_t n : Numeros) AjouterFichier(r, lien->TrouverDocument(n));
  return r;
}

}  // namespace

std::vector<int32_t> NumerosLiensGED(const std::vector<std::string>& Liens) {
  std::vector<int32_t> r;
  for (const std::string& l : Liens) {
    // A file or another program's reference is no stored document: nothing of the store to attach.
    if (!EstLienGED(l)) continue;
    int32_t n = 0;
    if (!TryStrToInt(Trim(l.substr(l.find(';') + 1)), n)) throw EGestion("Lien de document invalide : " + l);
    r.push_back(n);
  }
  return r;
}

std::vector<std::pair<std::string, std::string>> FichiersDocumentsGED(const std::vector<int32_t>& Numeros) {
  if (Numeros.empty()) return {};
  return DataModuleBDDCommun().ModeAccesClient() ? FichiersPlateformeWeb(Numeros) : FichiersComposant(Numeros);
}

}  // namespace kel
