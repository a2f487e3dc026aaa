// The handler of unhandled exceptions (see U_ExceptionsNonGerees.h).
#include "dossier/U_ExceptionsNonGerees.h"

#include <cstdio>
#include <memory>

#include "data/KELBdd.h"
#include "data/memtable/DataSetTypes.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace {

bool gInterceptionActive = false;

// What the unexpected-error report reads of the configuration and of the session.
class TContexteGestion : public IContexteErreurInattendue {
public:
  TConfiguration Configuration() const override {
    const TParametrageCommun& p = ParametrageCommun();
    TConfiguration c;
    c.Nom = p.LibelleEnvironnement;
    c.RepProgrammes = p.RepProgramme;
    c.RepCommuns = p.RepCommun;
    c.RepCompta = p.RepCompta;
    c.RepPaie = p.RepPaie;
    c.RepEtats = p.RepEtat;
    c.RepImages = p.RepCheminImages;
    c.RepTemporaire = p.RepTemporaire;
    c.RepTransfert = p.RepTransfert;
    c.RepQuadrex = p.RepTrelvo;
    c.Serveur = p.QuibClientSQLServeur;
    c.Base = p.QuibClientSQLBase;
    return c;
  }
  bool ModeClientAcces() const override { return ParametrageCommun().AccesEntreprise; }
  bool CabinetEnCours() const override { return Sur([] { return CabinetOuvert(); }); }
  std::string CodeCabinet() const override { return Sur([] { return CodeCabinetEnCours(); }); }
  // The company name kept by the commons' firm "1" (the firm itself), else the one of the current firm.
  std::string NomCabinet() const override {
    return Sur([] {
      if (!CabinetOuvert()) return std::string();
      if (KELBdd::ExisteValeur(outils_dossier::AliasCommun, "CABINET", "CAB_CODE", std::string("1")))
        return KELBdd::RecupererValeurChampStr(outils_dossier::AliasCommun, "CABINET", "CAB_CODE", std::string("1"), "CAB_RS");
      return RaisonSocialeCabinet();
    });
  }
  bool DossierOuvert() const override { return Sur([] { return kel::DossierOuvert(); }); }
  std::string CodeDossier() const override { return Sur([] { return CodeDossierEnCours(); }); }
  // In company access the web user's identifier, else the collaborator's code.
  std::string Collaborateur() const override {
    return Sur([] {
      if (ParametrageCommun().AccesEntreprise) return std::to_string(DataModuleBDDCommun().WebUserId());
      return CodeCollaborateur();
    });
  }

private:
  // The report is built while something already went wrong: a context that cannot be read is left empty.
  template <typename F>
  static auto Sur(F f) -> decltype(f()) {
    try {
      return f();
    } catch (...) {
      return {};
    }
  }
  bool SessionDistante() const override { return EstSessionDistante(); }
  int VersionSysteme() const override { return VersionWindows(); }
};

std::string HexaBase(uintptr_t a) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%08llX", static_cast<unsigned long long>(a));
  return tampon;
}

}  // namespace

TExceptionsNonGerees& TExceptionsNonGerees::GetInstance() {
  if (auto* actuel = dynamic_cast<TExceptionsNonGerees*>(TCustomExceptionsNonGerees::GetInstance())) return *actuel;
  auto nouveau = std::make_unique<TExceptionsNonGerees>();
  TExceptionsNonGerees& r = *nouveau;
  TCustomExceptionsNonGerees::DefinirInstance(std::move(nouveau));
  return r;
}

void TExceptionsNonGerees::Interception(const TEmetteur* Sender, const std::exception& E) {
  try {
    // The load address lets a reader map the stack's addresses; written at the platform's width.
    KELLog::Signaler("Pile d'appel : $BASE=" + HexaBase(AdresseBaseModule()) + " " + PileExceptionCourante(E).Texte());
  } catch (...) {
  }
  try {
    const std::string message = MessageException(E);
    if (!gInterceptionActive) {
      // Detached while the error window is up: the plain message, as the platform's own handler shows it.
      KelMessageDlg::Afficher(message, mtError, mbOKSeul);
      return;
    }
    if (dynamic_cast<const EDatabaseError*>(&E) != nullptr && message.find("non reconnu") != std::string::npos) {
      const std::string ou = message.find("D_") != std::string::npos ? "du dossier" : "des communs";
      KelMessageDlg::Afficher("Une erreur est survenue lors de l'ouverture de la base de donnée " + ou +
                                  ". \r\nMerci de faire une analyse " + ou +
                                  " depuis l'onglet Outils > Utilitaires > Analyse.\r\nSi le problème persiste, "
                                  "veuillez contacter l'assistance.",
                              mtWarning, mbOKSeul);
      return;
    }
    TErreurInattendue::AfficherFeuille(Sender, E);
  } catch (...) {
    // The handler raises nothing of its own.
  }
}

void TExceptionsNonGerees::Consigner(const std::exception& E) {
  try {
    KELLog::Signaler("Pile d'appel : $BASE=" + HexaBase(AdresseBaseModule()) + " " + PileExceptionCourante(E).Texte());
    std::string message;
    if (!TErreurInattendue::EstErreurAttendue(nullptr, E, message)) TErreurInattendue::EnvoyerErreur(E);
  } catch (...) {
  }
}

void ActiverInterceptionExceptions() {
  TExceptionsNonGerees::GetInstance();
  TErreurInattendue::DefinirContexte(std::make_shared<TContexteGestion>());
  TErreurInattendue::DefinirAttachementGestionnaire([](bool attacher) { gInterceptionActive = attacher; });
  gInterceptionActive = true;
}

bool InterceptionExceptionsActive() { return gInterceptionActive; }

}  // namespace kel
