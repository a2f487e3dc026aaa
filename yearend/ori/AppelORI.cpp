/*
 * Holds the installed assistants and a map of openers by code, both shared by the whole program,
 * and runs the full launch through the map. A launch records the connection unless its code is
 * exempt, passes the checks of that code, then calls its opener. The connection is removed on the
 * normal way out and on the way out by exception.
 */
#include "yearend/ori/AppelORI.h"

#include <map>

#include "dossier/ConnexionUtilisateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {
// Built at the first call, so a registration made while other statics are initialised finds it
// ready. The pointer is returned by reference because DefinirAppelORI replaces it.
std::shared_ptr<TAppelORI>& Installe() {
  static std::shared_ptr<TAppelORI> appel = std::make_shared<TAppelORI>();
  return appel;
}

std::map<TCodeORI, TOuvreurORI>& Ouvreurs() {
  static std::map<TCodeORI, TOuvreurORI> ouvreurs;
  return ouvreurs;
}

// The assistants opened without recording the collaborator in the commons.
bool SansConnexion(TCodeORI Code) {
  return Code == coImmobilisation || Code == coTVA || Code == coRappBanque || Code == coLiaisonExcel || Code == coRTSA;
}

bool RefuseRevisionNP1(TCodeORI Code) {
  return Code == coCreancesDouteuses || Code == coTaxePro || Code == coTaxeFonciere;
}

bool DemandeParametresRevision(TCodeORI Code) { return Code == coControleChargesSociales || Code == coRTSA; }

void Ouvrir(const TLancementORI& Lancement) {
  // A refusal is a plain return, not an exception, so the launcher still goes on to remove the
  // connection.
  if (RefuseRevisionNP1(Lancement.Code) && RevisionApresFinExercice()) {
    AfficherMessage("Impossible d'utiliser cet DAZ avec une date de révision sur N+1 !", mtWarning, mbOKSeul);
    return;
  }
  if (DemandeParametresRevision(Lancement.Code) && !VerifierParametresRevision()) return;
  const auto it = Ouvreurs().find(Lancement.Code);
  if (it == Ouvreurs().end() || !it->second) return;
  // A copy: the opener may register openers in turn.
  const TOuvreurORI ouvreur = it->second;
  ouvreur(Lancement);
}
}  // namespace

TAppelORI& AppelORI() { return *Installe(); }

void DefinirAppelORI(std::shared_ptr<TAppelORI> Appel) {
  Installe() = Appel ? std::move(Appel) : std::make_shared<TAppelORI>();
}

void EnregistrerOuvreurORI(TCodeORI Code, TOuvreurORI Ouvreur) {
  // Registering a code again replaces its opener.
  if (Ouvreur) Ouvreurs()[Code] = std::move(Ouvreur);
  else Ouvreurs().erase(Code);
}

void RetirerOuvreursORI() { Ouvreurs().clear(); }

bool OuvreurORIEnregistre(TCodeORI Code) { return Ouvreurs().count(Code) != 0; }

void LancerAssistantORI(TCodeORI Code, char Cycle, const std::string& CptCode, bool EviterCompteRevise) {
  const TLancementORI lancement{Code, Cycle, CptCode, EviterCompteRevise};
  try {
    // Inside the try, so that a failure while recording the connection also leads to its removal.
    if (!SansConnexion(Code)) TConnexionCommun::ConnexionUtilisateur(aORI);
    Ouvrir(lancement);
  } catch (...) {
    // The assistant's own failure is the one the caller hears of.
    try {
      TConnexionCommun::DeconnexionUtilisateur(aORI);
    } catch (...) {
    }
    // The inner handler is over by now, so this rethrows the first exception even if the removal
    // failed as well.
    throw;
  }
  TConnexionCommun::DeconnexionUtilisateur(aORI);
}

void LancerAssistantORI(int32_t Ordinal, char Cycle, const std::string& CptCode, bool EviterCompteRevise) {
  // Tested before the cast: -1 or NbCodesORI itself stops here, before a connection is recorded.
  if (Ordinal < 0 || Ordinal >= NbCodesORI) return;
  LancerAssistantORI(static_cast<TCodeORI>(Ordinal), Cycle, CptCode, EviterCompteRevise);
}

}  // namespace kel
