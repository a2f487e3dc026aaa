// The client platform behind the customer reminders: its document store (its component on the desktop, its web
// service in web-client access mode) and its collaborators.
#include "accounting/ledgers/reminders/qt/PlateformeRelance.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/remote/web/TWebPostService.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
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

// Two routes to one store, chosen by Connecter: the web service, called afresh for each document,
// or a desktop link kept in FLien. TrouverDocument relies on that choice, so Connecter comes
// first; without it there is neither mode nor link and the path comes back empty.
class TGEDRelancePlateforme : public IGEDRelance {
public:
  bool Connecter() override {
    FWeb = DataModuleBDDCommun().ModeAccesClient();
    if (FWeb) return true;
    // The order matters: the link must exist before it connects, and the dossier code is set on a
    // connected link. The first step that fails makes the result false.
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
      // A name ending in a separator has an empty last part, and "." or ".." would designate a
      // folder: "a/b.pdf" gives "b.pdf", "a/" gives up here.
      if (nom.empty() || nom == "." || nom == "..") return {};
      const std::filesystem::path chemin = std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / nom;
      std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
      f.write(flux.Donnees.data(), static_cast<std::streamsize>(flux.Donnees.size()));
      f.close();
      // Closing first flushes what is still buffered, so a write that fails late also shows in the
      // stream's state and gives an empty path.
      return f ? chemin.string() : std::string();
    } catch (const std::exception&) {
      // A failed download ends like a missing document, with an empty path; the exception does not
      // reach the caller.
      return {};
    }
  }
  bool ChoisirPlanClassement(std::string& Chemin, int32_t& Id) override { return ChoisirPlanClassementGED(Chemin, Id, false); }
  int32_t Archiver(const std::string& DosCode, const std::string& AdrCode, int32_t Id, const std::string& Chemin,
                   const std::string& Fichier) override {
    // Works through its own object, using neither FWeb nor FLien, so filing does not depend on
    // Connecter.
    TDocora docora;
    docora.CodeDossier = DosCode;
    docora.AdrCodeEnCours = AdrCode;
    return docora.ArchiverDocumentsAuto(Id, Chemin, {Fichier}, tegN, Now(), false);
  }

private:
  bool FWeb = false;
  std::unique_ptr<TRecupKELGed> FLien;
};

class TCollaborateursRelancePlateforme : public ICollaborateursRelance {
public:
  // Both are required: a firm with the client platform, and the firm's own dossier as the current
  // one.
  bool Disponible() override { return CabinetAvecClientQuib(CodeCabinetEnCours()) && CodeDossierEnCours() == CodeDossierCabinet(); }
  bool Niveaux(std::vector<std::string>& Niveaux) override {
    // Without a link the caller's list is left untouched and false is returned; the other queries
    // return an empty list instead.
    if (!Lien()) return false;
    TStringList l;
    FLien->RecupererTerminologieCollaborateur(l);
    Niveaux.assign(l.begin(), l.end());
    return true;
  }
  std::vector<std::string> Collaborateurs(int Niveau) override {
    TStringList l;
    if (Lien()) FLien->RecupererCollaborateursParSocGIEtNiveau(Niveau, CodeCabinetEnCours(), l);
    return {l.begin(), l.end()};
  }
  std::vector<std::string> CabinetsRattaches(const std::string& Collaborateur) override {
    TStringList l;
    if (Lien()) FLien->RecupererCabinetsRattacherCollaborateur(Collaborateur, l);
    return {l.begin(), l.end()};
  }
  std::vector<std::string> Comptes(int Niveau, const std::string& Collaborateur, const std::string& Cabinet) override {
    TStringList l;
    if (Lien()) FLien->RecupererListeDossierCollaborateurQuibClientSQL(Niveau, Collaborateur, CodeCabinetEnCours(), l, true, Cabinet, nullptr);
    return {l.begin(), l.end()};
  }

private:
  // One link for the window's life, made at the first need.
  bool Lien() {
    if (!FEssaye) {
      // Set before the attempt so that a failure is remembered: if Niveaux could not connect, a
      // later Comptes returns an empty list without trying again.
      FEssaye = true;
      FLien = CreerDialogueQuibClient<TIConnexion>(true);
      // A link that did not connect is dropped, so a non-null FLien means a connected one.
      if (FLien && !FLien->Connecter()) FLien.reset();
    }
    return FLien != nullptr;
  }
  bool FEssaye = false;
  std::unique_ptr<TIConnexion> FLien;
};

}  // namespace

std::unique_ptr<ICollaborateursRelance> CreerCollaborateursRelancePlateforme() {
  return std::make_unique<TCollaborateursRelancePlateforme>();
}

std::unique_ptr<IGEDRelance> CreerGEDRelancePlateforme() { return std::make_unique<TGEDRelancePlateforme>(); }

}  // namespace kel
