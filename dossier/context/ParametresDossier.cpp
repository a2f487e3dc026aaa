// Dossier settings with firm fallback (see the header).
#include "dossier/context/ParametresDossier.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/U_Macro.h"

namespace kel {

namespace {

using outils_dossier::Parametre;
TMemTable& ParametreCabinet() { return TableContexte(TablesDossier().CABINET_PARAMETRE); }

using outils_dossier::PremiereLettre;

// The firm column of a dossier column: PAR_X -> CAB_X.
std::string ColonneCabinet(const std::string& ColonneDossier) { return "CAB_" + ColonneDossier.substr(4); }

// The fallback rule for the Boolean settings whose firm column is a Boolean.
bool ParametreBooleen(const std::string& Colonne) {
  const char lettre = PremiereLettre(Parametre(), Colonne);
  if (lettre == 'C') return ParametreCabinet().FieldByName(ColonneCabinet(Colonne)).AsBoolean();
  return lettre == 'O';
}

// The fallback rule for the Boolean settings whose firm column is a letter.
bool ParametreLettreOui(const std::string& Colonne) {
  const char lettre = PremiereLettre(Parametre(), Colonne);
  if (lettre == 'C') return PremiereLettre(ParametreCabinet(), ColonneCabinet(Colonne)) == 'O';
  return lettre == 'O';
}

using outils_dossier::Journal;

}  // namespace

bool GestionEcheancesActive() { return ParametreBooleen("PAR_ECH"); }
bool NumerotationFactureActive() { return ParametreBooleen("PAR_NUM_FACT"); }
bool PositionDebitCreditActive() { return ParametreBooleen("PAR_POS_DEB_CRE"); }

std::string ModeBlocageEDI() {
  // The dossier's settings table the module lends does not hold the locking mode on every base: it is then read
  // from the dossier's PARAMETRE row, and a firm without the column has no mode of its own.
  const std::string valeur = TexteParametreDossier("PAR_BLOCAGE_EDI");
  char lettre = valeur.empty() ? '\0' : valeur[0];
  if (lettre == 'C')
    lettre = ParametreCabinet().FindField("CAB_BLOCAGE_EDI") != nullptr ? PremiereLettre(ParametreCabinet(), "CAB_BLOCAGE_EDI")
                                                                        : '\0';
  return lettre == '\0' ? std::string() : std::string(1, lettre);
}

bool TableauDeBordAffiche() {
  if (KELMacro::MacroEnCours()) return false;
  return ParametreLettreOui("PAR_AFF_TAB_BORD");
}

bool DateEditionAffichee() {
  const TAppli& appli = AppliEnCours();
  if (appli.empty() || appli.count(aPaie) != 0) return true;
  if (!DossierOuvert()) {
    // Without the firm's settings at hand (no commons open), the date prints as it always did.
    TMemTable* cabinet = TablesDossier().CABINET_PARAMETRE;
    return cabinet == nullptr || !cabinet->Active() || PremiereLettre(*cabinet, "CAB_AFF_DATE_EDITION") == 'O';
  }
  return ParametreLettreOui("PAR_AFF_DATE_EDITION");
}

int32_t ModeSaisieDossier() {
  // The entry mode is a column of the dossier's PARAMETRE row, not of the settings table the module lends.
  const std::string valeur = TexteParametreDossier("PAR_SAISIE");
  const char lettre = valeur.empty() ? '\0' : valeur[0];
  if (lettre == 'C') return ParametreCabinet().FieldByName("CAB_SAISIE").AsInteger();
  return lettre == 'S' ? 0 : 1;
}

bool GestionQuantitesActive() { return Parametre().FieldByName("PAR_QTE").AsBoolean(); }
bool DossierNonExprimeEnEuro() { return Parametre().FieldByName("PAR_PASEXPRIM_EURO").AsBoolean(); }
bool MultiDevise() { return Parametre().FieldByName("PAR_MULTI_DEVISE").AsBoolean(); }
bool MultiDeviseDiviser() { return Parametre().FieldByName("PAR_MULTI_DEVISE_DIV").AsBoolean(); }
bool SaisieEncaissementsClients() {
  thread_local outils_dossier::TColonne colonne("PAR_SAISIE_ENC_CLIENT");
  return colonne.De(Parametre()).AsBoolean();
}

bool JournalAvecEcheances(const std::string& Jnl) {
  const TMemTable* journal = Journal(Jnl);
  if (journal == nullptr || journal->FieldByName("JNL_NATURE").AsInteger() > 2) return false;
  return PremiereLettre(*journal, "JNL_ECH") == 'D' && GestionEcheancesActive();
}

bool JournalAvecNumFacture(const std::string& Jnl) {
  const TMemTable* journal = Journal(Jnl);
  return journal != nullptr && PremiereLettre(*journal, "JNL_NUM_FACT") == 'D' && NumerotationFactureActive();
}

bool JournalAvecGestionTVA(const std::string& Jnl) {
  const TMemTable* journal = Journal(Jnl);
  if (journal == nullptr) return false;
  const char lettre = PremiereLettre(*journal, "JNL_GESTION_TVA");
  if (lettre == 'D') return BooleenParametreDossier("PAR_GESTION_TVA");
  return lettre == 'O';
}

namespace {

// The column of the first settings table's row, null when it has no row.
std::unique_ptr<TKELQuery> LigneParametreInitiale(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(outils_dossier::AliasDossier, "SELECT " + Colonne + " FROM PARAMETRE");
  if (q->Eof()) return nullptr;
  return q;
}

}  // namespace

std::string TexteParametreDossier(const std::string& Colonne) {
  const TMemTable& parametre = Parametre();
  if (parametre.FindField(Colonne) != nullptr) return parametre.FieldByName(Colonne).AsString();
  const std::unique_ptr<TKELQuery> q = LigneParametreInitiale(Colonne);
  return q ? q->FieldByName(Colonne).AsString() : std::string();
}

bool BooleenParametreDossier(const std::string& Colonne) {
  TMemTable& parametre = Parametre();
  if (parametre.FindField(Colonne) != nullptr) return !parametre.IsEmpty() && parametre.FieldByName(Colonne).AsBoolean();
  const std::unique_ptr<TKELQuery> q = LigneParametreInitiale(Colonne);
  return q && q->FieldByName(Colonne).AsBoolean();
}

void EcrireParametreDossier(const std::string& Alias, const std::string& Colonne, const std::string& ValeurSQL) {
  // An update alone would store nothing and say nothing in a table without its row.
  const bool ligne = KELBdd::CompterNbEnregRequete(Alias, "SELECT " + Colonne + " FROM PARAMETRE") > 0;
  KELBdd::ExecuterSQL(Alias, ligne ? "UPDATE PARAMETRE SET " + Colonne + " = " + ValeurSQL
                                   : "INSERT INTO PARAMETRE (" + Colonne + ") VALUES (" + ValeurSQL + ")");
}

}  // namespace kel
