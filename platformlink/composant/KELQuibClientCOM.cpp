// The members of the component's classes that no peer serves: the component failing the call.
#include "platformlink/composant/KELQuibClientCOM.h"

#include <mutex>
#include <utility>

#include "foundation/log/U_KELException.h"

namespace kel::KELQuibClientCOM {

// The common failure of the unserved members. It ends by throwing, which is why the
// value-returning stubs below stop at this call without a return statement. If it were changed to
// return, those functions would run off their end, which is undefined behaviour in C++.
void MembreAbsent(const char* Classe, const char* Membre) {
  // The first part is built as "Class.Member", for instance "KELGed.getDocument", and is what
  // tells one failure from another. Both pointers must be non-null, since they are turned into
  // std::string.
  throw EKELException(std::string(Classe) + "." + Membre, "Le composant client ne sert pas cet appel");
}

namespace {
// Keeps the factory beside the lock that guards it. The two functions below take Verrou before
// touching Fabrique, and any further access has to do the same.
struct TFabriqueInstallee {
  // Not recursive: a thread that holds it must not enter either of the two functions again.
  std::mutex Verrou;
  // Null means that no factory is installed; the next read then creates the default one.
  std::shared_ptr<TFabriqueComposantQuib> Fabrique;
};
// Gives access to the one shared instance. As a function-local static it is built on the first
// call, with thread-safe initialisation, so a factory can be installed even during the static
// initialisation of another source file.
TFabriqueInstallee& FabriqueInstallee() {
  static TFabriqueInstallee f;
  return f;
}
}  // namespace

// Replaces the factory for the whole process. Passing null is the way back to the default, because
// the next read finds the pointer empty and fills it. Objects already obtained from the previous
// factory are not touched here.
void DefinirFabriqueComposantQuib(std::shared_ptr<TFabriqueComposantQuib> Fabrique) {
  std::lock_guard verrou(FabriqueInstallee().Verrou);
  // The former factory is released while the lock is held. If this was its last owner, its
  // destructor runs at this point and must not call back into these functions, or the thread would
  // wait on itself.
  FabriqueInstallee().Fabrique = std::move(Fabrique);
}

// Returns a shared pointer by value, so the caller keeps its factory alive even if another thread
// installs a different one right after the lock is released.
std::shared_ptr<TFabriqueComposantQuib> FabriqueComposantQuib() {
  std::lock_guard verrou(FabriqueInstallee().Verrou);
  // Test and creation happen under the same lock, so two threads asking first at the same time
  // receive the same default factory. It is stored, not rebuilt on later reads.
  if (!FabriqueInstallee().Fabrique) FabriqueInstallee().Fabrique = std::make_shared<TFabriqueComposantQuib>();
  return FabriqueInstallee().Fabrique;
}

// Error texts are empty and the trace file accepted until a peer says otherwise; disconnections and purges
// of a peer that has none do nothing, so that a link's destructor never fails on them.
std::string ServiceQuib::errmsg() { return {}; }
std::string ServiceQuib::errmsgcomplet() { return {}; }
// Returns true without opening or writing anything: the answer means that the request is accepted,
// not that a trace exists.
bool ServiceQuib::setLog(const std::string&, bool) { return true; }
// The class part of the message comes from NomClasse() instead of a literal, because this body is
// written once for the service and not for a particular one. It throws where a peer would return
// false, so "refused" and "not served" reach the caller by different routes.
bool ServiceQuib::Connect(const std::string&, const std::string&, const std::string&, const std::string&) {
  MembreAbsent(NomClasse(), "Connect");
}
// Separate from Connect: a peer that overrides only Connect, as the recording table of the tests
// does, still fails when it is reached through this entry.
bool ServiceQuib::ConnectService(const std::string&, const std::string&, const std::string&, const std::string&) {
  MembreAbsent(NomClasse(), "ConnectService");
}
// A false answer is left to peers that know their dossiers; the test table uses it for a dossier
// unknown to it. Here nothing can be decided, hence the exception.
bool ServiceQuib::SetCodeDossier(const std::string&) { MembreAbsent(NomClasse(), "SetCodeDossier"); }
// Does nothing even when no connection was made, so clean-up code may call it after a Connect that
// threw.
void ServiceQuib::Deconnect() {}
void ServiceQuib::SupprimerConnexionsEnAttente() {}

// Tiers differs from the service classes around it: it gathers settings in its own members and
// needs no peer to do so. Its calls therefore succeed and its error texts stay empty.
std::string Tiers::errmsg() { return {}; }
std::string Tiers::errmsgcomplet() { return {}; }
bool Tiers::setLog(const std::string&, bool) { return true; }
// Appends a zone in the order kind, rate, left, top, right, bottom: a call with (20, 1, 2, 3, 4)
// stores {"HT", 20, 1, 2, 3, 4}. Nothing is checked or merged, so repeating the call adds a second
// identical zone.
bool Tiers::ajouteRecoHT(int32_t Taux, double Left, double Top, double Right, double Bottom) {
  Zones.push_back({"HT", Taux, Left, Top, Right, Bottom});
  return true;
}
// Shares the Zones list with the other kinds; the "TVA" tag is what separates this zone from an
// "HT" one at the same rate.
bool Tiers::ajouteRecoTVA(int32_t Taux, double Left, double Top, double Right, double Bottom) {
  Zones.push_back({"TVA", Taux, Left, Top, Right, Bottom});
  return true;
}
// Keeps the rate and drops the two strings, so TauxTVA cannot tell afterwards which texts a rate
// was declared with. Repeated rates are kept as repeated entries.
bool Tiers::ajouteTauxTVA(const std::string&, const std::string&, int32_t Taux) {
  TauxTVA.push_back(Taux);
  return true;
}
// A total has no rate, so 0 fills that place. Readers have to look at the kind first, since an
// "HT" or "TVA" zone can carry a rate of 0 too.
bool Tiers::ajouteRecoTTC(double Left, double Top, double Right, double Bottom) {
  Zones.push_back({"TTC", 0, Left, Top, Right, Bottom});
  return true;
}
// Same layout as the total, with 0 in the rate position so that the four coordinates stay in their
// places.
bool Tiers::ajouteRecoPiece(double Left, double Top, double Right, double Bottom) {
  Zones.push_back({"PIECE", 0, Left, Top, Right, Bottom});
  return true;
}
// Order of insertion is kept across kinds: a date zone added after an "HT" zone follows it in
// Zones.
bool Tiers::ajouteRecoDate(double Left, double Top, double Right, double Bottom) {
  Zones.push_back({"DATE", 0, Left, Top, Right, Bottom});
  return true;
}
// Assigns where the zone calls append, so a second call replaces the first. A null pointer is
// accepted as well and clears the setting, still returning true.
bool Tiers::configureIntelligence(const std::shared_ptr<KELIntelligenceTiers>& I) {
  Intelligence = I;
  return true;
}

// Throws because false would be read as "no synchronisation needed", an answer that cannot be
// given without a peer.
bool Dossier::isSynchroNecessaire(int32_t) { MembreAbsent("Dossier", "isSynchroNecessaire"); }
// Returns nothing, yet is not silent like Deconnect: a quiet return would let the caller believe
// that the synchronisation was recorded.
void Dossier::MajSynchro(int32_t) { MembreAbsent("Dossier", "MajSynchro"); }
std::shared_ptr<Collaborateur> Dossier::getcollaborateur(int32_t) { MembreAbsent("Dossier", "getcollaborateur"); }
// Goes with getCorrespondantPosition. A loop over the correspondents stops here, on the count,
// before a position is requested, so a peer needs to serve both.
int32_t Dossier::getNbCorrespondant(int32_t) { MembreAbsent("Dossier", "getNbCorrespondant"); }
std::shared_ptr<Correpondant> Dossier::getCorrespondantPosition(int32_t) { MembreAbsent("Dossier", "getCorrespondantPosition"); }
// Lookups by key throw instead of returning a null pointer, which leaves null free to a peer for
// its own use.
std::shared_ptr<Correpondant> Dossier::getcorrespondant(const std::string&) { MembreAbsent("Dossier", "getcorrespondant"); }
std::shared_ptr<Correpondant> Dossier::getcorrespondantRelation(const std::string&) { MembreAbsent("Dossier", "getcorrespondantRelation"); }
std::shared_ptr<Correpondant> Dossier::getcorrespondantCivilite(const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("Dossier", "getcorrespondantCivilite"); }
// Relations to correspondents and relations to dossiers have separate counts and separate position
// calls; serving one pair does not serve the other.
int32_t Dossier::getNbRelCorrespondant() { MembreAbsent("Dossier", "getNbRelCorrespondant"); }
int32_t Dossier::getNbRelDossier() { MembreAbsent("Dossier", "getNbRelDossier"); }
std::shared_ptr<KELRelationCorrespondant> Dossier::getRelCorrespondant(int32_t) { MembreAbsent("Dossier", "getRelCorrespondant"); }
std::shared_ptr<KELRelationDossier> Dossier::getRelDossier(int32_t) { MembreAbsent("Dossier", "getRelDossier"); }
std::shared_ptr<Dossier> Dossier::getdossierRelation(const std::string&) { MembreAbsent("Dossier", "getdossierRelation"); }
std::string Dossier::GetLibPays(const std::string&) { MembreAbsent("Dossier", "GetLibPays"); }
// The digit is part of the member name in the message, so a failure here is not confused with one
// of GetLibPays.
std::string Dossier::GetLibPays2(const std::string&) { MembreAbsent("Dossier", "GetLibPays2"); }
std::string Dossier::GetCodePays2(const std::string&) { MembreAbsent("Dossier", "GetCodePays2"); }
std::shared_ptr<Exercice> Dossier::RecupererExerciceParCode(const std::string&) { MembreAbsent("Dossier", "RecupererExerciceParCode"); }
// An empty array would look like a dossier without financial years, so the call fails instead.
std::shared_ptr<StringArray> Dossier::RecupererExoCodeDossier(const std::string&) { MembreAbsent("Dossier", "RecupererExoCodeDossier"); }
// One of the few questions answered without a peer: the connection is not a nomadic one. Callers
// can branch on it freely, and a peer for which the answer differs has to override it.
bool KELConnexion::isConnexionNomade() { return false; }
// Opening fails while its counterpart DeconnectMaintenance does nothing, so a caller that closes
// in every case after a failed opening does not meet a second exception.
bool KELConnexion::ConnectMaintenance(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELConnexion", "ConnectMaintenance"); }
bool KELConnexion::ConnectMaintenanceavecIHM(const std::string&, const std::string&) { MembreAbsent("KELConnexion", "ConnectMaintenanceavecIHM"); }
bool KELConnexion::ConnectavecIHM(const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("KELConnexion", "ConnectavecIHM"); }
bool KELConnexion::creerUtilisateur(const std::string&, const std::string&) { MembreAbsent("KELConnexion", "creerUtilisateur"); }
std::string KELConnexion::getServer() { MembreAbsent("KELConnexion", "getServer"); }
std::string KELConnexion::getDatabase() { MembreAbsent("KELConnexion", "getDatabase"); }
// The purges and the maintenance disconnection have empty bodies because they run on clean-up
// paths, where an exception could hide the first error or, inside a destructor, end the program.
void KELConnexion::SupprimerConnexionQuibEnAttente() {}
void KELConnexion::DeconnectMaintenance() {}
void KELConnexion::SupprimerConnexionSystemeEnAttente() {}
// Throws instead of returning 0, which a caller would show as a collaborator without authorised
// dossiers.
int32_t KELConnexion::getNbDossiersAutorises() { MembreAbsent("KELConnexion", "getNbDossiersAutorises"); }
std::shared_ptr<Dossier> KELConnexion::getDossierAutorise(int32_t) { MembreAbsent("KELConnexion", "getDossierAutorise"); }
// The filter is given here and GetDossierFiltre receives a position alone. A peer therefore has to
// remember the filtered list between the two calls, and the caller has to make this one first.
int32_t KELConnexion::GetNbDossierFiltre(const std::shared_ptr<KELFiltreDossier>&) { MembreAbsent("KELConnexion", "GetNbDossierFiltre"); }
std::shared_ptr<Dossier> KELConnexion::GetDossierFiltre(int32_t) { MembreAbsent("KELConnexion", "GetDossierFiltre"); }
int32_t KELConnexion::GetNbDossierListeQuib(const std::string&) { MembreAbsent("KELConnexion", "GetNbDossierListeQuib"); }
std::shared_ptr<Dossier> KELConnexion::GetDossierListeQuib(int32_t) { MembreAbsent("KELConnexion", "GetDossierListeQuib"); }
// Same two-step shape as the filtered list: the criteria go to the count, and
// DossierAutoriseProduction gets just an index.
int32_t KELConnexion::getNbDossierAutorisesProduction(int32_t, const std::string&) { MembreAbsent("KELConnexion", "getNbDossierAutorisesProduction"); }
std::shared_ptr<Dossier> KELConnexion::DossierAutoriseProduction(int32_t) { MembreAbsent("KELConnexion", "DossierAutoriseProduction"); }
int32_t KELConnexion::getNbDossiersPortefeuilleProduction(int32_t, const std::string&) { MembreAbsent("KELConnexion", "getNbDossiersPortefeuilleProduction"); }
int32_t KELConnexion::getNbDossiersPortefeuilleProductionCollaborateur(const std::string&, const std::string&, int32_t) { MembreAbsent("KELConnexion", "getNbDossiersPortefeuilleProductionCollaborateur"); }
std::shared_ptr<Dossier> KELConnexion::getPortefeuilleProductionAvecParcours(int32_t) { MembreAbsent("KELConnexion", "getPortefeuilleProductionAvecParcours"); }
int32_t KELConnexion::getNbDossierJFE() { MembreAbsent("KELConnexion", "getNbDossierJFE"); }
std::shared_ptr<Dossier> KELConnexion::getDossierJFE(int32_t) { MembreAbsent("KELConnexion", "getDossierJFE"); }
// The list form needs no preceding count; it fails on its own, whatever a peer does for
// getNbDossiersAutorises.
std::shared_ptr<StringArray> KELConnexion::CodesDossiersAutorises() { MembreAbsent("KELConnexion", "CodesDossiersAutorises"); }
std::shared_ptr<StringArray> KELConnexion::CodesDossierAutorisesProduction(int32_t, const std::string&) { MembreAbsent("KELConnexion", "CodesDossierAutorisesProduction"); }
std::shared_ptr<Dossier> KELConnexion::getDossier(const std::string&) { MembreAbsent("KELConnexion", "getDossier"); }
std::shared_ptr<Dossier> KELConnexion::getDossierParSIRET(const std::string&) { MembreAbsent("KELConnexion", "getDossierParSIRET"); }
std::shared_ptr<Dossier> KELConnexion::getDossierProduction(const std::string&, int32_t) { MembreAbsent("KELConnexion", "getDossierProduction"); }
std::shared_ptr<Dossier> KELConnexion::RecupererDossierCabinet(const std::string&) { MembreAbsent("KELConnexion", "RecupererDossierCabinet"); }
// The yes-or-no questions on a dossier throw too: false would state that the dossier does not
// exist, and a caller might then create it.
bool KELConnexion::isDossierExiste(const std::string&) { MembreAbsent("KELConnexion", "isDossierExiste"); }
bool KELConnexion::isDossierAutorise(const std::string&) { MembreAbsent("KELConnexion", "isDossierAutorise"); }
bool KELConnexion::isDossierJeDeclare(const std::string&) { MembreAbsent("KELConnexion", "isDossierJeDeclare"); }
bool KELConnexion::isDossierNetEntreprise(const std::string&) { MembreAbsent("KELConnexion", "isDossierNetEntreprise"); }
std::shared_ptr<Collaborateur> KELConnexion::getCollab() { MembreAbsent("KELConnexion", "getCollab"); }
std::shared_ptr<Societe> KELConnexion::getCabinetParCodeDossier(const std::string&) { MembreAbsent("KELConnexion", "getCabinetParCodeDossier"); }
std::string KELConnexion::RecupererPhotoCollaborateur() { MembreAbsent("KELConnexion", "RecupererPhotoCollaborateur"); }
std::shared_ptr<ConnexionSysteme> KELConnexion::getCompteKELSys(const std::string&) { MembreAbsent("KELConnexion", "getCompteKELSys"); }
int32_t KELConnexion::getNbCabinetsAutorises() { MembreAbsent("KELConnexion", "getNbCabinetsAutorises"); }
std::shared_ptr<Societe> KELConnexion::getCabinetAutorises(int32_t) { MembreAbsent("KELConnexion", "getCabinetAutorises"); }
int32_t KELConnexion::RecupererListeSocieteAutorisesCollab(const std::string&) { MembreAbsent("KELConnexion", "RecupererListeSocieteAutorisesCollab"); }
// The literal repeats the spelling of the method, so a search for the text of a failure leads
// straight to this line. Renaming a method means changing its literal by hand, as nothing ties the
// two together.
std::shared_ptr<Societe> KELConnexion::RecupererCabinietAurorise(int32_t) { MembreAbsent("KELConnexion", "RecupererCabinietAurorise"); }
int32_t KELConnexion::RecupererListeCollabAvecNiveauCodeProdGI(int32_t, const std::string&) { MembreAbsent("KELConnexion", "RecupererListeCollabAvecNiveauCodeProdGI"); }
std::shared_ptr<Collaborateur> KELConnexion::RecupererCollabAvecNiveauCodeProdGI(int32_t) { MembreAbsent("KELConnexion", "RecupererCollabAvecNiveauCodeProdGI"); }
std::string KELConnexion::RecupererTerminologie(const std::string&, bool) { MembreAbsent("KELConnexion", "RecupererTerminologie"); }
int32_t KELConnexion::RecupererListeSocietesProduction(int32_t) { MembreAbsent("KELConnexion", "RecupererListeSocietesProduction"); }
std::shared_ptr<Societe> KELConnexion::RecupererSocieteProduction(int32_t) { MembreAbsent("KELConnexion", "RecupererSocieteProduction"); }
bool KELConnexion::VerifierPresenceCabinet(const std::string&) { MembreAbsent("KELConnexion", "VerifierPresenceCabinet"); }
int32_t KELConnexion::NbListeActivites() { MembreAbsent("KELConnexion", "NbListeActivites"); }
std::shared_ptr<Activite> KELConnexion::RecupererActivite(int32_t) { MembreAbsent("KELConnexion", "RecupererActivite"); }
// Looked up by company here and by dossier in the next member. The two are independent: neither
// falls back on the other.
std::shared_ptr<KELEnvironnement> KELConnexion::RecupererEnvironnementParSociete(const std::string&, bool) { MembreAbsent("KELConnexion", "RecupererEnvironnementParSociete"); }
std::shared_ptr<KELEnvironnement> KELConnexion::RecupererEnvironnementParDossier(const std::string&, bool) { MembreAbsent("KELConnexion", "RecupererEnvironnementParDossier"); }
std::string KELConnexion::getVersionProduit(int32_t) { MembreAbsent("KELConnexion", "getVersionProduit"); }
bool KELConnexion::setVersionProduit(int32_t, const std::string&) { MembreAbsent("KELConnexion", "setVersionProduit"); }
// A write that returned true without storing would come to light only later, through
// getValeurParametre. Failing at once keeps the error at the place of the write.
bool KELConnexion::setParametre(int32_t, const std::string&, const std::string&) { MembreAbsent("KELConnexion", "setParametre"); }
std::string KELConnexion::getValeurParametre(int32_t, const std::string&) { MembreAbsent("KELConnexion", "getValeurParametre"); }
bool KELConnexion::ModifierParamMemo(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELConnexion", "ModifierParamMemo"); }
std::string KELConnexion::RecupererParamMemo(const std::string&, const std::string&) { MembreAbsent("KELConnexion", "RecupererParamMemo"); }
std::string KELConnexion::RecupererParametresWeb(const std::string&, const std::string&) { MembreAbsent("KELConnexion", "RecupererParametresWeb"); }
std::string KELConnexion::getUrlIPraxova(int32_t, const std::string&, bool) { MembreAbsent("KELConnexion", "getUrlIPraxova"); }
bool KELConnexion::isMySQLAccessible(const std::string&) { MembreAbsent("KELConnexion", "isMySQLAccessible"); }
bool KELConnexion::isMariaDb() { MembreAbsent("KELConnexion", "isMariaDb"); }
// Code that asks this before calling majBDD stops at the question, so the update is not attempted
// on a guess.
bool KELConnexion::isMajNecessaire(const std::string&, const std::string&) { MembreAbsent("KELConnexion", "isMajNecessaire"); }
bool KELConnexion::majBDD(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELConnexion", "majBDD"); }
// Creating and updating a database fail before any work is done, so no half-made database is left
// by these stubs.
bool KELConnexion::creeBDD(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELConnexion", "creeBDD"); }
bool KELConnexion::IsNivo(const std::string&) { MembreAbsent("KELConnexion", "IsNivo"); }
int32_t KELConnexion::getNbDossiersNIVO() { MembreAbsent("KELConnexion", "getNbDossiersNIVO"); }
std::shared_ptr<StringArray> KELConnexion::RecupererCodesDossiersNIVO() { MembreAbsent("KELConnexion", "RecupererCodesDossiersNIVO"); }
// Takes the array by reference, unlike the calls that receive a shared pointer, so there is no
// null case for a peer to handle here.
std::shared_ptr<StringArray> KELConnexion::GetDossiersNIVOparCabinet(const StringArray&) { MembreAbsent("KELConnexion", "GetDossiersNIVOparCabinet"); }
// A deletion without a result: the exception is the sole sign that the old settings are still
// there, which is why the body is not empty like the purges above.
void KELConnexion::SupprimerAncienParamKELNIVO() { MembreAbsent("KELConnexion", "SupprimerAncienParamKELNIVO"); }
bool KELDossierClient::creatModifDossier(const std::shared_ptr<Dossier>&) { MembreAbsent("KELDossierClient", "creatModifDossier"); }
// KELiVarko has its own empty purges; they are separate from those of KELConnexion, and overriding
// one class leaves the other as it is.
void KELiVarko::SupprimerConnexionQuibEnAttente() {}
void KELiVarko::SupprimerConnexionSystemeEnAttente() {}
// An entry distinct from SetCodeDossier: a peer that selects a dossier by its code does not
// thereby serve the selection by SIRET.
bool KELiVarko::SetCodeDossierFromSiret(const std::string&) { MembreAbsent("KELiVarko", "SetCodeDossierFromSiret"); }
std::shared_ptr<StringArray> KELiVarko::getIDTypes() { MembreAbsent("KELiVarko", "getIDTypes"); }
// Purchases and sales have a list each beside the general one; a peer that serves getIDTypes still
// fails on these two.
std::shared_ptr<StringArray> KELiVarko::getIDTypesFacturesAchats() { MembreAbsent("KELiVarko", "getIDTypesFacturesAchats"); }
std::shared_ptr<StringArray> KELiVarko::getIDTypesFacturesVentes() { MembreAbsent("KELiVarko", "getIDTypesFacturesVentes"); }
std::shared_ptr<KELTypeiVarko> KELiVarko::getType(const std::string&) { MembreAbsent("KELiVarko", "getType"); }
int32_t KELiVarko::getFamille(const std::string&) { MembreAbsent("KELiVarko", "getFamille"); }
bool KELiVarko::stockDocument(const std::string&, const std::shared_ptr<KELTypeiVarko>&) { MembreAbsent("KELiVarko", "stockDocument"); }
bool KELiVarko::StockDocumentDecoupeOK(const StringArray&, const std::shared_ptr<KELTypeiVarko>&, const std::string&) { MembreAbsent("KELiVarko", "StockDocumentDecoupeOK"); }
// Returns a 64-bit number where stockDocument returns a bool. Throwing avoids having to choose a
// number meaning "nothing stored" that callers would need to know.
int64_t KELiVarko::stockDocumentIVarko(const std::string&, const std::shared_ptr<KELTypeiVarko>&) { MembreAbsent("KELiVarko", "stockDocumentIVarko"); }
bool KELiVarko::AnnulerTransfert(const std::shared_ptr<KELInfoDociVarko>&, const std::string&, const std::string&, const std::string&) { MembreAbsent("KELiVarko", "AnnulerTransfert"); }
std::shared_ptr<KELInfoDociVarko> KELiVarko::getInfoDocument(const std::string&) { MembreAbsent("KELiVarko", "getInfoDocument"); }
bool KELiVarko::sauvegardeDocument(const std::shared_ptr<KELInfoDociVarko>&) { MembreAbsent("KELiVarko", "sauvegardeDocument"); }
bool KELiVarko::reserveDocument(const std::string&) { MembreAbsent("KELiVarko", "reserveDocument"); }
// The release throws like the reservation, unlike the disconnections. Called from a destructor
// without a try block, it would end the program, since destructors do not let exceptions out by
// default.
bool KELiVarko::libereDocument(const std::string&) { MembreAbsent("KELiVarko", "libereDocument"); }
bool KELiVarko::supprimeDocument(const std::string&) { MembreAbsent("KELiVarko", "supprimeDocument"); }
// KELGed has a member of the same name; the class part of the message is what separates
// "KELiVarko.getDocument" from "KELGed.getDocument".
std::string KELiVarko::getDocument(const std::string&, const std::string&) { MembreAbsent("KELiVarko", "getDocument"); }
std::string KELiVarko::getOCRDocument(const std::string&, const std::string&) { MembreAbsent("KELiVarko", "getOCRDocument"); }
std::shared_ptr<StringArray> KELiVarko::getIDInfoDocuments(const std::shared_ptr<KELFiltreDociVarko>&) { MembreAbsent("KELiVarko", "getIDInfoDocuments"); }
std::shared_ptr<StringArray> KELiVarko::getIDInfoDocumentsAvecFamille(const Int32Array&, bool, bool) { MembreAbsent("KELiVarko", "getIDInfoDocumentsAvecFamille"); }
std::string KELiVarko::transfertDocumentEnGed(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("KELiVarko", "transfertDocumentEnGed"); }
std::string KELiVarko::DecouperPdfEn2(const std::shared_ptr<KELInfoDociVarko>&, int32_t, const std::string&, const std::string&) { MembreAbsent("KELiVarko", "DecouperPdfEn2"); }
std::string KELiVarko::DecouperEtRemplacerDocumentAvecROXA(const std::shared_ptr<KELInfoDociVarko>&) { MembreAbsent("KELiVarko", "DecouperEtRemplacerDocumentAvecROXA"); }
// The numeric result is left to the peer; 0 from here could pass for a document that needed no
// splitting.
int32_t KELiVarko::DecouperPdfAvecIA(const std::shared_ptr<KELInfoDociVarko>&) { MembreAbsent("KELiVarko", "DecouperPdfAvecIA"); }
bool KELiVarko::SupprimerPageDocument(const std::shared_ptr<KELInfoDociVarko>&, int32_t, const std::string&, const std::string&) { MembreAbsent("KELiVarko", "SupprimerPageDocument"); }
bool KELiVarko::MiseAJourStatutCodeKEL(const std::string&, int32_t, const std::shared_ptr<KELInfoDociVarko>&) { MembreAbsent("KELiVarko", "MiseAJourStatutCodeKEL"); }
bool KELiVarko::SupprimerDocumentPanierePDP(const std::string&, const std::shared_ptr<KELInfoDociVarko>&) { MembreAbsent("KELiVarko", "SupprimerDocumentPanierePDP"); }
std::string KELiVarko::ConcatenerDocuments(const Int32Array&, const std::string&) { MembreAbsent("KELiVarko", "ConcatenerDocuments"); }
// The first of the calls that the progress table of the tests overrides, with AjouteCode,
// AjouteValeur, SupprimerValeur, SupprimerValeurs and Applique. Those six reach the recorder there
// instead of throwing.
bool KELAvancement::AjouteCodeFamille(const std::shared_ptr<AvancementCodeFamille>&) { MembreAbsent("KELAvancement", "AjouteCodeFamille"); }
bool KELAvancement::AjouteCode(const std::shared_ptr<AvancementCode>&) { MembreAbsent("KELAvancement", "AjouteCode"); }
// A peer returns a number; the test table gives 1 for an accepted value and throws for the refused
// code, so callers have to be ready for an exception as well as a result.
int32_t KELAvancement::AjouteValeur(const std::shared_ptr<AvancementValeur>&) { MembreAbsent("KELAvancement", "AjouteValeur"); }
bool KELAvancement::SupprimerValeur(const std::shared_ptr<AvancementValeur>&) { MembreAbsent("KELAvancement", "SupprimerValeur"); }
// Not overridden by the test table: removing a code or a family during a test run throws from here
// and so shows up as a failure.
int32_t KELAvancement::SupprimerCode(const std::shared_ptr<AvancementCode>&) { MembreAbsent("KELAvancement", "SupprimerCode"); }
int32_t KELAvancement::SupprimerCodeFamille(const std::shared_ptr<AvancementCodeFamille>&) { MembreAbsent("KELAvancement", "SupprimerCodeFamille"); }
// Removes by filter, whereas SupprimerValeur takes one value. They are separate members, so a peer
// has to serve both.
int32_t KELAvancement::SupprimerValeurs(const std::shared_ptr<KELAvancementFiltre>&) { MembreAbsent("KELAvancement", "SupprimerValeurs"); }
// Like setArs, left as it is by the test table, which receives the follow-up states inside the
// value given to AjouteValeur.
int32_t KELAvancement::setAcs(const std::string&, const std::string&, int32_t, const std::string&) { MembreAbsent("KELAvancement", "setAcs"); }
int32_t KELAvancement::setArs(const std::string&, const std::string&, int32_t, const std::string&) { MembreAbsent("KELAvancement", "setArs"); }
// False is a refusal by a peer, which the test table returns on request; the exception means that
// no peer took the call.
bool KELAvancement::Applique() { MembreAbsent("KELAvancement", "Applique"); }
std::string KELGed::getCodeExerciceFromDate(const std::string&) { MembreAbsent("KELGed", "getCodeExerciceFromDate"); }
std::string KELGed::creerExercice(const std::string&, const std::string&) { MembreAbsent("KELGed", "creerExercice"); }
// The four ways of adding a document fail separately, so a peer may serve the automatic one and
// leave the encrypted, semi-automatic and manual ones here.
std::string KELGed::ajouteDocumentAuto(const std::shared_ptr<KELDocumentStockage>&) { MembreAbsent("KELGed", "ajouteDocumentAuto"); }
std::string KELGed::ajouteDocumentCrypteAuto(const std::shared_ptr<KELDocumentStockage>&) { MembreAbsent("KELGed", "ajouteDocumentCrypteAuto"); }
std::string KELGed::ajouteDocumentSemiAuto(const std::shared_ptr<KELDocumentStockage>&, bool) { MembreAbsent("KELGed", "ajouteDocumentSemiAuto"); }
std::string KELGed::ajouteDocumentManuel(const std::shared_ptr<KELDocumentStockage>&, bool) { MembreAbsent("KELGed", "ajouteDocumentManuel"); }
std::string KELGed::getDocument(const std::string&) { MembreAbsent("KELGed", "getDocument"); }
// Does not fall back on getDocument, which would hand over content in a form that the caller did
// not ask for.
std::string KELGed::getDocumentCrypte(const std::string&) { MembreAbsent("KELGed", "getDocumentCrypte"); }
std::shared_ptr<KELDocument> KELGed::getEnrDocument(const std::string&) { MembreAbsent("KELGed", "getEnrDocument"); }
std::shared_ptr<KELDocument> KELGed::RecupererInfoDocument(const std::string&) { MembreAbsent("KELGed", "RecupererInfoDocument"); }
bool KELGed::ModifierDocument(const std::shared_ptr<KELDocument>&) { MembreAbsent("KELGed", "ModifierDocument"); }
bool KELGed::AffecterCritere(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELGed", "AffecterCritere"); }
bool KELGed::SupprimerCritere(const std::string&, const std::string&) { MembreAbsent("KELGed", "SupprimerCritere"); }
std::string KELGed::getLibelleFromArbogedid(const std::string&) { MembreAbsent("KELGed", "getLibelleFromArbogedid"); }
// Emptying throws too. Were it silent, a caller would go on to AjouterArbo and fail there, one
// step away from the real cause.
void KELGed::ViderListeArbo() { MembreAbsent("KELGed", "ViderListeArbo"); }
void KELGed::AjouterArbo(const std::string&) { MembreAbsent("KELGed", "AjouterArbo"); }
int32_t KELGed::RecupererNbListInfoDoc() { MembreAbsent("KELGed", "RecupererNbListInfoDoc"); }
// Takes a position in a list whose size comes from RecupererNbListInfoDoc; as that count throws, a
// normal loop does not get this far.
std::shared_ptr<KELDocument> KELGed::RecupererInfoDocDansListe(int32_t) { MembreAbsent("KELGed", "RecupererInfoDocDansListe"); }
std::shared_ptr<Int64Array> KELGed::RecupererPlanDeClassementDossier() { MembreAbsent("KELGed", "RecupererPlanDeClassementDossier"); }
std::shared_ptr<Int32Array> KELGed::RecupererDaaIdGedNomOuPiece(int32_t, const std::string&, const std::string&, const std::string&) { MembreAbsent("KELGed", "RecupererDaaIdGedNomOuPiece"); }
std::shared_ptr<StringArray> KELGed::GetDocumentsAvecFiltreCritere(const std::shared_ptr<KELFiltreCritere>&, const std::string&) { MembreAbsent("KELGed", "GetDocumentsAvecFiltreCritere"); }
// The result is a number, and 0 would read as "nothing to delete"; the exception makes clear that
// the documents were not looked at.
int32_t KELGed::SupprimerDocuments(const StringArray&) { MembreAbsent("KELGed", "SupprimerDocuments"); }
// The same fixed answer as in KELConnexion but a separate definition: a peer that changes one has
// to change the other for the two to agree.
bool KELProduction::isConnexionNomade() { return false; }
std::shared_ptr<KELEnvironnement> KELProduction::getEnvironnement(const std::string&) { MembreAbsent("KELProduction", "getEnvironnement"); }
int32_t KELProduction::getNbEnvironnements() { MembreAbsent("KELProduction", "getNbEnvironnements"); }
std::shared_ptr<KELEnvironnement> KELProduction::getEnvironnementPosition(int32_t) { MembreAbsent("KELProduction", "getEnvironnementPosition"); }
// Takes a shared pointer but fails before looking at it, so a null argument gives the same
// exception as a filled one.
bool KELProduction::setEnvironnement(const std::shared_ptr<KELEnvironnement>&) { MembreAbsent("KELProduction", "setEnvironnement"); }
bool KELProduction::supprimerEnvironnement(const std::string&) { MembreAbsent("KELProduction", "supprimerEnvironnement"); }
std::shared_ptr<StringArray> KELUtils::getSiretDossierFromSiren(const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("KELUtils", "getSiretDossierFromSiren"); }
std::shared_ptr<KELInfoEntreprise> KELUtils::getInfoDossierFromSiret(const std::string&) { MembreAbsent("KELUtils", "getInfoDossierFromSiret"); }
// Throws instead of returning the text as received, which a caller could store in the belief that
// it was encrypted.
std::string KELUtils::CrypterChaine(const std::string&) { MembreAbsent("KELUtils", "CrypterChaine"); }
bool KELOutilsSql::ConnectMaintenance(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELOutilsSql", "ConnectMaintenance"); }
// Empty like the other disconnections, and named differently from
// KELConnexion::DeconnectMaintenance: a peer that closes a real connection here has to override
// this name.
void KELOutilsSql::DeconnectMaintenanceOutils() {}
bool KELOutilsSql::isBaseExiste(const std::string&) { MembreAbsent("KELOutilsSql", "isBaseExiste"); }
// Backup and restore fail before any file or base is touched, so a sequence that saves first stops
// before it reaches supprime.
bool KELOutilsSql::Sauvegarde(const std::shared_ptr<KELFiltreSauvegarde>&) { MembreAbsent("KELOutilsSql", "Sauvegarde"); }
bool KELOutilsSql::Restaure(const std::shared_ptr<KELFiltreRestauration>&) { MembreAbsent("KELOutilsSql", "Restaure"); }
bool KELOutilsSql::supprime(const std::string&) { MembreAbsent("KELOutilsSql", "supprime"); }
int32_t KELJafo::EcrituresComptablesExport(const std::string&, const std::string&, const std::string&, bool) { MembreAbsent("KELJafo", "EcrituresComptablesExport"); }
int32_t KELJafo::AjouteCompteComptable(const std::shared_ptr<JafoCompteComptable>&) { MembreAbsent("KELJafo", "AjouteCompteComptable"); }
bool KELJafo::Applique() { MembreAbsent("KELJafo", "Applique"); }
// Even the question whether the export is configured throws, so it cannot serve as a harmless
// probe: callers need a peer or a catch.
bool KELJafo::isJafoConfigure() { MembreAbsent("KELJafo", "isJafoConfigure"); }
bool KELJafo::isJafoDossierExiste() { MembreAbsent("KELJafo", "isJafoDossierExiste"); }
std::string KELJafo::getExportDate() { MembreAbsent("KELJafo", "getExportDate"); }
// Reading and writing the export date both fail, so no date set here can be lost without notice.
int32_t KELJafo::setExportDate(const std::string&) { MembreAbsent("KELJafo", "setExportDate"); }
std::string KELJafo::dateHeureLastExport() { MembreAbsent("KELJafo", "dateHeureLastExport"); }
std::string KELPIC::EnvoyerStatutFacture(const std::string&, const std::string&, double, int32_t, const std::string&) { MembreAbsent("KELPIC", "EnvoyerStatutFacture"); }
// False would mean an inactive dossier and silently skip the bank movements; the exception keeps
// that apart from an unserved call.
bool KELQonto::DossierActif() { MembreAbsent("KELQonto", "DossierActif"); }
std::string KELQonto::RecupererMouvementsBancaire(const std::string&, const std::string&) { MembreAbsent("KELQonto", "RecupererMouvementsBancaire"); }
bool KELQonto::MouvementsBancaire(const std::string&, const std::string&) { MembreAbsent("KELQonto", "MouvementsBancaire"); }
// Takes three strings and is thus not the four-string Connect of ServiceQuib. A peer that
// overrides that one still fails here, under the literal name "KELSycomore".
bool KELSycomore::Connect(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELSycomore", "Connect"); }
int32_t KELSycomore::RecupReleve(const std::string&, const std::string&) { MembreAbsent("KELSycomore", "RecupReleve"); }
void KELWSAspOne::ParametrerIdentifiants(const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("KELWSAspOne", "ParametrerIdentifiants"); }
// Both overloads report the same name, so the message does not say whether the four-string or the
// two-string form was called.
void KELWSAspOne::ParametrerIdentifiants(const std::string&, const std::string&) { MembreAbsent("KELWSAspOne", "ParametrerIdentifiants"); }
bool KELWSAspOne::ParametrerCheminReception(const std::string&) { MembreAbsent("KELWSAspOne", "ParametrerCheminReception"); }
std::string KELWSAspOne::DeposerDocument(const std::string&, int32_t, const std::string&, bool) { MembreAbsent("KELWSAspOne", "DeposerDocument"); }
// An empty array would look like "no report yet" and could keep a caller polling; the exception
// ends the wait at the first call.
std::shared_ptr<StringArray> KELWSAspOne::RecupererCR(const std::string&, bool, bool) { MembreAbsent("KELWSAspOne", "RecupererCR"); }
std::shared_ptr<StringArray> KELWSAspOne::RecupererDeclarationsId(const std::string&, bool) { MembreAbsent("KELWSAspOne", "RecupererDeclarationsId"); }
std::shared_ptr<StringArray> KELWSAspOne::RecupererIdentifiantDestinataire(const std::string&) { MembreAbsent("KELWSAspOne", "RecupererIdentifiantDestinataire"); }
std::shared_ptr<KELChaineCnx> KELERP::DecrypterChaineConnexion(const std::string&, const std::string&) { MembreAbsent("KELERP", "DecrypterChaineConnexion"); }
// A separate member, not a call of DecrypterChaineConnexion with a default key: serving the keyed
// form does not serve this one.
std::shared_ptr<KELChaineCnx> KELERP::DecrypterChaineConnexionSansCle(const std::string&) { MembreAbsent("KELERP", "DecrypterChaineConnexionSansCle"); }
std::string KELERP::CrypterChaineConnexion(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("KELERP", "CrypterChaineConnexion"); }
std::string KELERP::CrypterJSON(const std::string&) { MembreAbsent("KELERP", "CrypterJSON"); }
void KELRoxa::AnalyseMIR(const std::string&) { MembreAbsent("KELRoxa", "AnalyseMIR"); }
// Returns its result directly, while AnalyseFacturX and AnalyseFactureXML return a bool and the
// invoice is read through other members.
std::shared_ptr<KELRoxaFacture> KELRoxa::AnalyserDocument(const std::string&, int32_t) { MembreAbsent("KELRoxa", "AnalyserDocument"); }
bool KELRoxa::AnalyseFacturX(const std::string&, int32_t) { MembreAbsent("KELRoxa", "AnalyseFacturX"); }
bool KELRoxa::AnalyseFactureXML(const std::string&, int32_t) { MembreAbsent("KELRoxa", "AnalyseFactureXML"); }
// Reads the result of an earlier analysis and receives no document. A peer has to keep that result
// between the calls, and the caller has to analyse first.
std::shared_ptr<KELFacture> KELRoxa::getInfoFacture() { MembreAbsent("KELRoxa", "getInfoFacture"); }
std::shared_ptr<KELFacture> KELRoxa::getInfoFacturX() { MembreAbsent("KELRoxa", "getInfoFacturX"); }
std::shared_ptr<KELFacture> KELRoxa::getInfoFacturXML() { MembreAbsent("KELRoxa", "getInfoFacturXML"); }
bool KELRoxa::AjouteRecoTTC(const std::string&) { MembreAbsent("KELRoxa", "AjouteRecoTTC"); }
bool KELRoxa::AjouteRecoHT(const std::string&) { MembreAbsent("KELRoxa", "AjouteRecoHT"); }
bool KELRoxa::AjouteRecoTVA(const std::string&) { MembreAbsent("KELRoxa", "AjouteRecoTVA"); }
bool KELRoxa::AjoutRecoDate(const std::string&) { MembreAbsent("KELRoxa", "AjoutRecoDate"); }
bool KELRoxa::AjoutRecoPiece(const std::string&) { MembreAbsent("KELRoxa", "AjoutRecoPiece"); }
bool KELRoxa::AjoutRecoAvoir(const std::string&) { MembreAbsent("KELRoxa", "AjoutRecoAvoir"); }
bool KELRoxa::AjouteSeparateurFact(const std::string&) { MembreAbsent("KELRoxa", "AjouteSeparateurFact"); }
bool KELRoxa::AjouteTauxTVA(const std::string&, const std::string&, const std::string&) { MembreAbsent("KELRoxa", "AjouteTauxTVA"); }
// This is where a Tiers filled without a peer first meets one: its ajouteReco calls succeed on
// their own, and the failure appears here, when it is handed over.
bool KELRoxa::AjouteTier(const std::shared_ptr<Tiers>&) { MembreAbsent("KELRoxa", "AjouteTier"); }
// Clearing the list fails like filling it, so a caller that clears first learns at this step that
// no peer is present.
bool KELRoxa::RazTiers() { MembreAbsent("KELRoxa", "RazTiers"); }
std::shared_ptr<KELApprentissageTiers> KELRoxa::getApprentissageTiers() { MembreAbsent("KELRoxa", "getApprentissageTiers"); }
bool KELRoxa::DefiniTTC_XY(int32_t, int32_t, int32_t, int32_t) { MembreAbsent("KELRoxa", "DefiniTTC_XY"); }
bool KELRoxa::DefiniPiece_XY(int32_t, int32_t, int32_t, int32_t) { MembreAbsent("KELRoxa", "DefiniPiece_XY"); }
bool KELRoxa::DefiniDate_XY(int32_t, int32_t, int32_t, int32_t) { MembreAbsent("KELRoxa", "DefiniDate_XY"); }
// Unlike the total, piece and date, the "HT" and "TVA" positions take a string before the four
// integers, as one document can hold several of them.
bool KELRoxa::DefiniHT_XY(const std::string&, int32_t, int32_t, int32_t, int32_t) { MembreAbsent("KELRoxa", "DefiniHT_XY"); }
bool KELRoxa::DefiniTVA_XY(const std::string&, int32_t, int32_t, int32_t, int32_t) { MembreAbsent("KELRoxa", "DefiniTVA_XY"); }
// The form without "_XY" takes text instead of coordinates and is a separate member to serve.
bool KELRoxa::DefiniPiece(const std::string&) { MembreAbsent("KELRoxa", "DefiniPiece"); }
bool KELRoxa::DefiniDate(const std::string&) { MembreAbsent("KELRoxa", "DefiniDate"); }
bool KELRoxa::DefiniHT(const std::string&, const std::string&) { MembreAbsent("KELRoxa", "DefiniHT"); }
bool KELRoxa::DefiniTVA(const std::string&, const std::string&) { MembreAbsent("KELRoxa", "DefiniTVA"); }
bool KELRoxa::DefiniTTC(const std::string&) { MembreAbsent("KELRoxa", "DefiniTTC"); }
std::shared_ptr<StringArray> KELRoxa::decouperDocument(const std::string&, const std::string&, bool, bool) { MembreAbsent("KELRoxa", "decouperDocument"); }
// Has its own name and five strings, so it does not pass through ServiceQuib::Connect and is not
// served by a peer that overrides that one.
void QuibKELPaie::Connecter(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "Connecter"); }
// Throws instead of answering false, so a check placed before Connecter fails already at the
// check.
bool QuibKELPaie::EstConnecte() { MembreAbsent("QuibKELPaie", "EstConnecte"); }
// Empty, and it does not call Deconnect: a peer that releases its connection there has to override
// this member too. It can be called after a failed Connecter.
void QuibKELPaie::Deconnecter() {}
// Holds no text of its own but returns what errmsg() gives, so the two spellings agree as long as
// this one is not overridden. ErrMsgComplet follows errmsgcomplet() in the same way.
std::string QuibKELPaie::ErrMsg() { return errmsg(); }
std::string QuibKELPaie::ErrMsgComplet() { return errmsgcomplet(); }
bool QuibKELPaie::CreeMajBaseKELPaie(const std::string&) { MembreAbsent("QuibKELPaie", "CreeMajBaseKELPaie"); }
void QuibKELPaie::DeplacerFichierDsnDansDepot(const std::string&) { MembreAbsent("QuibKELPaie", "DeplacerFichierDsnDansDepot"); }
// Moving a file to the history is a separate step from moving it to the depot. Each throws without
// touching the file, which stays where it was.
void QuibKELPaie::DeplacerFichierDsnDansHistoDepot(const std::string&) { MembreAbsent("QuibKELPaie", "DeplacerFichierDsnDansHistoDepot"); }
std::string QuibKELPaie::RecupererFichierStructDalBasePaie(const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "RecupererFichierStructDalBasePaie"); }
std::string QuibKELPaie::RecupererArbogedidRetoursCRMs() { MembreAbsent("QuibKELPaie", "RecupererArbogedidRetoursCRMs"); }
std::string QuibKELPaie::RecupererArbogedIdDSNADeposer() { MembreAbsent("QuibKELPaie", "RecupererArbogedIdDSNADeposer"); }
std::string QuibKELPaie::RecupererArbogedIdDSNHistoDepot() { MembreAbsent("QuibKELPaie", "RecupererArbogedIdDSNHistoDepot"); }
std::shared_ptr<KELPaieParametres> QuibKELPaie::RecupererParametres(const std::string&) { MembreAbsent("QuibKELPaie", "RecupererParametres"); }
// The models for the firm, the contract and the dossier have a member each, with no fallback
// between them; a peer that searches from one to the next has to do so itself.
std::shared_ptr<KELDocument> QuibKELPaie::RecupererModeleCabinet(const std::string&, const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "RecupererModeleCabinet"); }
std::shared_ptr<KELDocument> QuibKELPaie::RecupererModeleContrat(const std::string&, const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "RecupererModeleContrat"); }
std::shared_ptr<KELDocument> QuibKELPaie::RecupererModeleDossier(const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "RecupererModeleDossier"); }
void QuibKELPaie::SauverModeleCabinet(const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "SauverModeleCabinet"); }
void QuibKELPaie::SauverModeleContrat(const std::string&, const std::string&, const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "SauverModeleContrat"); }
// Saving returns nothing, so the exception is the caller's sole sign that the model was not kept.
void QuibKELPaie::SauverModeleDossier(const std::string&, const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "SauverModeleDossier"); }
std::shared_ptr<StringArray> QuibKELPaie::GetDocumentsCritereCTTKELPAIE(const std::shared_ptr<KELFiltreCritere>&) { MembreAbsent("QuibKELPaie", "GetDocumentsCritereCTTKELPAIE"); }
std::shared_ptr<StringArray> QuibKELPaie::GetDocumentDaaIdAvecCritereCTTKELPAIE(const std::shared_ptr<KELFiltreCritere>&, const std::string&) { MembreAbsent("QuibKELPaie", "GetDocumentDaaIdAvecCritereCTTKELPAIE"); }
std::string QuibKELPaie::TelechargerDocumentsEtabOppus(const std::string&, const std::string&) { MembreAbsent("QuibKELPaie", "TelechargerDocumentsEtabOppus"); }
// Despite its name it fails during the call itself: the exception reaches the caller on its own
// thread, not later through a result.
bool QuibKELPaie::ValiderTokenAsync(const std::string&) { MembreAbsent("QuibKELPaie", "ValiderTokenAsync"); }
// Belongs to KELPaie, not to QuibKELPaie above; the message therefore reads "KELPaie.isWebUser",
// and a peer for one class does not cover the other.
bool KELPaie::isWebUser(const std::string&) { MembreAbsent("KELPaie", "isWebUser"); }

}  // namespace kel::KELQuibClientCOM
