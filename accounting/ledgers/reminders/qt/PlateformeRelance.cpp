// The client platform's document store for the customer reminders: its component on the desktop, its web
// service in web-client access mode.
#include "accounting/ledgers/reminders/qt/PlateformeRelance.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "data/remote/web/TWebPostService.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFichier.h"
#include "foundation/KELDateHeure.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_Docora.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

class TGEDRelancePlateforme : public IGEDRelance {
public:
  bool Connecter() override {
    FWeb = DataModuleBDDCommun().ModeAccesClient();
    if (FWeb) return true;
    FLien = CreerDialogueQuibClient<TRecupKELGed>(true);
    return FLien && FLien->Connecter() && FLien->DefinirCodeDossier(IdentifiantDossierGED());
  }
  std::string TrouverDocument(int32_t DaaId) override {
    if (!FWeb) return FLien ? FLien->TrouverDocument(DaaId) : std::string();
    try {
      TWebServiceGED client(URLPlateformeWeb());
      TMemoryStream flux;
      // The name comes from the platform: only its last part is kept, in the user's own folder.
      const std::filesystem::path nom = std::filesystem::path(client.DownloadDocumentGED(DaaId, flux)).filename();
      if (nom.empty() || nom == "." || nom == "..") return {};
      const std::filesystem::path chemin = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / nom;
      std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
      f.write(flux.Donnees.data(), static_cast<std::streamsize>(flux.Donnees.size()));
      f.close();
      return f ? chemin.string() : std::string();
    } catch (const std::exception&) {
      return {};
    }
  }
  bool ChoisirPlanClassement(std::string& Chemin, int32_t& Id) override { return ChoisirPlanClassementGED(Chemin, Id, false); }
  int32_t Archiver(const std::string& DosCode, const std::string& AdrCode, int32_t Id, const std::string& Chemin,
                   const std::string& Fichier) override {
    TDocora docora;
    docora.CodeDossier = DosCode;
    docora.AdrCodeEnCours = AdrCode;
    return docora.ArchiverDocumentsAuto(Id, Chemin, {Fichier}, tegN, Now(), false);
  }

private:
  bool FWeb = false;
  std::unique_ptr<TRecupKELGed> FLien;
};

}  // namespace

std::unique_ptr<IGEDRelance> CreerGEDRelancePlateforme() { return std::make_unique<TGEDRelancePlateforme>(); }

}  // namespace kel
