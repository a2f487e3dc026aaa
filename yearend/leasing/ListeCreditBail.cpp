/*
 * Does the contract list's database work on CREDIT_BAIL and its CB_ tables, all keyed by CB_CODE,
 * and holds no state between calls. Renumbering and copying share one row copier and one check of
 * the numbers; deletion reads the asset numbers first and removes the assets last. Changes that
 * touch several tables run inside a TBlocEcriture ended by Terminer, while single statements run
 * alone. Refusals meant for the user are thrown as EGestion before the first write. The remaining
 * functions load or filter the list and keep the contract's vehicle, document and options in step
 * with its rows.
 */
#include "yearend/leasing/ListeCreditBail.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/KELRelationsCompta.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/loans/AgregatsEmprunt.h"

namespace kel {
namespace liste_credit_bail {

constexpr const char* BaseContrats = "DB_D_REVISION";
// The contract's tables, the contract first.
constexpr const char* TablesContrat[] = {"CREDIT_BAIL", "CB_VEHICULE_TOURISME", "CB_BIENS_DISTINCTS",
                                         "CB_AUTRE_ELEMENT", "CB_ECHEANCIER"};

// The leading blank lets the callers append it straight after a table name or a SET value. The
// number goes through Texte, as it is free text and may hold a quote.
std::string Filtre(const std::string& Numero) { return " WHERE CB_CODE = " + KELValSQLJet::Instance().Texte(Numero); }

// Compares exact names, so the column must arrive in upper case, as CopierLignesCreditBail passes
// it.
bool Compteur(const std::string& Table, const std::string& Colonne) {
  return (Table == "CB_ECHEANCIER" && Colonne == "CBE_CODE") || (Table == "CB_AUTRE_ELEMENT" && Colonne == "CBAE_CODE");
}

// Every row of the contract in the table appended under the new number; the counters numbered anew and the
// leased asset left out unless kept.
void CopierLignesCreditBail(const std::string& Table, const std::string& Ancien, const std::string& Nouveau,
                            bool GarderImmo) {
  // The statements are gathered first and run after the reading loop, since they add rows to the
  // very table the query is reading.
  std::vector<std::string> insertions;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseContrats, "SELECT * FROM " + Table + Filtre(Ancien));
       !q->Eof(); q->Next()) {
    std::string colonnes, valeurs;
    for (const auto& f : q->Fields()) {
      const std::string nom = UpperCase(f->FieldName());
      // A skipped column is absent from both lists, so the new row gets the column's default: a
      // fresh counter, or no asset number. The names and the values must go on skipping together,
      // or the values would shift to other columns.
      if ((nom == "IM_NUM" && !GarderImmo) || f->DataType() == ftAutoInc || Compteur(Table, nom)) continue;
      colonnes += (colonnes.empty() ? "" : ", ") + nom;
      // Only CB_CODE changes value. Copying "A1" to "B2" gives "INSERT INTO CREDIT_BAIL (CB_CODE,
      // ...) VALUES (<B2 as a literal>, ...)", the other fields being written as they were read.
      valeurs += (valeurs.empty() ? "" : ", ") + (nom == "CB_CODE" ? KELValSQLJet::Instance().Texte(Nouveau) : LitteralCopieLigne(*f));
    }
    insertions.push_back("INSERT INTO " + Table + " (" + colonnes + ") VALUES (" + valeurs + ")");
  }
  for (const std::string& sql : insertions) KELBdd::ExecuterSQL(BaseContrats, sql);
}

// Shared by renumbering and copying, and called before their write block opens, so a refusal
// leaves nothing to undo. Both callers deal with equal numbers themselves beforehand.
void VerifierNouveauNumero(const std::string& Ancien, const std::string& Nouveau) {
  if (Trim(Nouveau).empty()) throw EGestion("Le nouveau numéro de contrat doit être renseigné !");
  if (!CreditBailExiste(Ancien)) throw EGestion("Impossible de trouver le bien !");
  if (CreditBailExiste(Nouveau)) throw EGestion("Ce numero existe déjà!");
}

// NULL and dates below 0 both become 0, the list's value for a date not entered.
TDateTime DateLue(const TField& F) { return F.IsNull() ? 0.0 : std::max(0.0, static_cast<double>(F.AsDateTime())); }

}  // namespace liste_credit_bail

using namespace liste_credit_bail;

bool CreditBailExiste(const std::string& Numero) {
  return KELBdd::ExisteValeur(BaseContrats, "CREDIT_BAIL", "CB_CODE", Numero);
}

// The same number is accepted as nothing to do, whereas DupliquerCreditBail refuses it.
void ModifierNumeroCreditBail(const std::string& Ancien, const std::string& Nouveau) {
  if (Nouveau == Ancien) return;
  VerifierNouveauNumero(Ancien, Nouveau);
  // One block: a failure leaves the contract whole under its old number.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // The contract row exists under the new number before the other rows are moved to it, so they
  // have a parent at each step. Its asset number is kept, the contract being the same one.
  CopierLignesCreditBail("CREDIT_BAIL", Ancien, Nouveau, true);
  const std::string nouveau = KELValSQLJet::Instance().Texte(Nouveau);
  for (const char* table : {"CB_ECHEANCIER", "CB_AUTRE_ELEMENT", "CB_VEHICULE_TOURISME", "CB_BIENS_DISTINCTS"})
    KELBdd::ExecuterSQL(BaseContrats, std::string("UPDATE ") + table + " SET CB_CODE = " + nouveau + Filtre(Ancien));
  // Last, because it takes the rows that hang on the old number: by now they carry the new one and
  // only the old contract row is left to go.
  KELRelationsCompta::SuppressionEnCascade(BaseContrats, "CREDIT_BAIL", {Ancien});
  bloc.Terminer();
}

void DupliquerCreditBail(const std::string& Ancien, const std::string& Nouveau) {
  if (Nouveau == Ancien) throw EGestion("Ce numero existe déjà!");
  VerifierNouveauNumero(Ancien, Nouveau);
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // TablesContrat starts with CREDIT_BAIL, so the parent row is there before the rows that refer
  // to it. The asset numbers are left out, as two contracts would otherwise point to one asset.
  for (const char* table : TablesContrat) CopierLignesCreditBail(table, Ancien, Nouveau, false);
  bloc.Terminer();
}

void SupprimerCreditBail(const std::string& Numero) {
  // Read before the deletion, as the numbers stand only in the rows about to go. Both tables can
  // name one: the first asset in CREDIT_BAIL, the second in CB_BIENS_DISTINCTS.
  std::vector<std::string> immos;
  for (const char* table : {"CREDIT_BAIL", "CB_BIENS_DISTINCTS"})
    for (std::unique_ptr<TKELQuery> q =
             KELBdd::CreerRequete(BaseContrats, std::string("SELECT IM_NUM FROM ") + table + Filtre(Numero));
         !q->Eof(); q->Next())
      if (!q->Fields()[0]->IsNull() && !Trim(q->Fields()[0]->AsString()).empty())
        immos.push_back(Trim(q->Fields()[0]->AsString()));
  {
    // The inner scope ends this block before the assets are touched: they are in another base,
    // which the block does not cover.
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
    for (const char* table : {"CB_VEHICULE_TOURISME", "CB_BIENS_DISTINCTS", "CB_AUTRE_ELEMENT"})
      KELBdd::ExecuterSQL(BaseContrats, std::string("DELETE FROM ") + table + Filtre(Numero));
    // The schedule has no DELETE above; its rows are left to the cascade from the contract.
    KELRelationsCompta::SuppressionEnCascade(BaseContrats, "CREDIT_BAIL", {Numero});
    bloc.Terminer();
  }
  // The assets go once the contract is gone: a failure here leaves assets, never a contract whose assets vanished.
  if (!immos.empty() && DataModuleBDDImmo().DatabaseD_IMMO().Connected())
    for (const std::string& immo : immos) KELRelationsCompta::SuppressionEnCascade("DB_D_IMMO", "IMMOBILISATIONS", {immo});
}

std::vector<TLigneListeCreditBail> ChargerListeCreditBail(TTypeFinancement Type, bool MasquerTermines) {
  std::vector<TLigneListeCreditBail> r;
  const TDateTime revision = DateRevision();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseContrats, "SELECT CB_CODE, CPT_CODE, CB_ORG, CB_OBJET, CB_DATE_ORG, CB_DATE_RACHAT, CB_DAA_ID, CB_COCHER "
                         "FROM CREDIT_BAIL WHERE CB_TYPE_FINANCEMENT = " + std::to_string(static_cast<int>(Type)) +
                             " ORDER BY CB_CODE");
       !q->Eof(); q->Next()) {
    TLigneListeCreditBail l;
    l.Numero = q->FieldByName("CB_CODE").AsString();
    l.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    l.Organisme = q->FieldByName("CB_ORG").AsString();
    l.Objet = q->FieldByName("CB_OBJET").AsString();
    l.DateOrg = DateLue(q->FieldByName("CB_DATE_ORG"));
    l.DateRachat = DateLue(q->FieldByName("CB_DATE_RACHAT"));
    // -1 stands for no linked document, in the list as in DocumentCreditBail.
    l.DaaId = q->FieldByName("CB_DAA_ID").IsNull() ? -1 : q->FieldByName("CB_DAA_ID").AsInteger();
    l.Cocher = !q->FieldByName("CB_COCHER").IsNull() && q->FieldByName("CB_COCHER").AsBoolean();
    // An end date of 0 is a contract whose end is not entered: never ended.
    if (MasquerTermines && l.DateRachat > 0 && l.DateRachat <= revision) continue;
    r.push_back(std::move(l));
  }
  return r;
}

int32_t DocumentCreditBail(const std::string& Numero) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseContrats, "SELECT CB_DAA_ID FROM CREDIT_BAIL" + Filtre(Numero));
  // An unknown contract and a contract without a document both give -1.
  return q->Eof() || q->FieldByName("CB_DAA_ID").IsNull() ? -1 : q->FieldByName("CB_DAA_ID").AsInteger();
}

void EnregistrerDocumentCreditBail(const std::string& Numero, int32_t DaaId) {
  KELBdd::ExecuterSQL(BaseContrats, Format("UPDATE CREDIT_BAIL SET CB_DAA_ID = %d", DaaId) + Filtre(Numero));
}

std::string ConditionCreditBailNonTermine() {
  const KELValSQL& v = KELValSQLJet::Instance();
  // An end date of 0 (or before) is one not entered.
  return "((CB_DATE_RACHAT IS NULL) OR (CB_DATE_RACHAT > " + v.LaDate(DateRevision()) + ") OR (CB_DATE_RACHAT <= " + v.LaDate(0) +
         "))";
}

int32_t CompterCreditBailCoches(TTypeFinancement Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseContrats, "SELECT COUNT(CB_CODE) AS NbEnreg FROM CREDIT_BAIL WHERE (CB_COCHER = TRUE) AND (CB_TYPE_FINANCEMENT = " +
                        std::to_string(static_cast<int>(Type)) + ")");
  // A COUNT without grouping gives one row even when nothing matches, so the field is read without
  // testing Eof.
  return q->FieldByName("NbEnreg").AsInteger();
}

void BasculerCocheCreditBail(const std::string& Numero) {
  // The database flips the stored value itself, so the caller need not know the current state of
  // the tick.
  KELBdd::ExecuterSQL(BaseContrats, "UPDATE CREDIT_BAIL SET CB_COCHER = NOT CB_COCHER" + Filtre(Numero));
}

bool EcrituresCreditBailExistent(TTypeFinancement Type) {
  const KELValSQL& l = KELValSQLJet::Instance();
  // The range of the references beginning with the type's one: no pattern, whatever the engine's wildcard.
  const bool cb = Type == tfCreditBail;
  // The upper bound is the prefix with its last letter moved on by one: for a leasing contract
  // "ORI_RCRB" and "ORI_RCRB12" fall inside, "ORI_RCRC" is the first one out.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COUNT(ECR_CODE) AS NbEnreg FROM ECRITURE WHERE (ECR_REF >= " +
                         l.Texte(cb ? "ORI_RCRB" : "ORI_RLOF") + ") AND (ECR_REF < " + l.Texte(cb ? "ORI_RCRC" : "ORI_RLOG") + ")");
  return q->FieldByName("NbEnreg").AsInteger() > 0;
}

bool SupprimerEcrituresCreditBail(TTypeFinancement Type) {
  return SupprimerGenerationAssistant(Type == tfCreditBail ? coCreditBail : coLocationFinanciere);
}

// A code of 0 or less unlinks: the check for another contract is then ignored and 0 is stored.
// DelierVehiculeCreditBail relies on this.
void LierVehiculeCreditBail(const std::string& Numero, int32_t TvtsCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseContrats, "SELECT COUNT(*) AS NB FROM CREDIT_BAIL WHERE TVTS_CODE = " + std::to_string(TvtsCode) +
                        " AND CB_CODE <> " + KELValSQLJet::Instance().Texte(Numero));
  if (TvtsCode > 0 && q->FieldByName("NB").AsInteger() > 0)
    throw EGestion("Ce véhicule est déjà utilisé par un autre crédit bail.");
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // The contract's own vehicle rows go with any change of link, in the same block as the new code,
  // so they are not left beside a link to another vehicle.
  KELBdd::ExecuterSQL(BaseContrats, "DELETE FROM CB_VEHICULE_TOURISME" + Filtre(Numero));
  KELBdd::ExecuterSQL(BaseContrats, "UPDATE CREDIT_BAIL SET TVTS_CODE = " + std::to_string(std::max(TvtsCode, 0)) + Filtre(Numero));
  bloc.Terminer();
}

void DelierVehiculeCreditBail(const std::string& Numero) { LierVehiculeCreditBail(Numero, 0); }

void AppliquerOptionsCreditBail(const std::string& Numero) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseContrats, "SELECT CB_DEUX_BIENS, CB_VOIT_TOUR, CB_TVA_RECUP FROM CREDIT_BAIL" + Filtre(Numero));
  if (q->Eof()) return;
  // NULL counts as not ticked, so an option never filled in has its rows removed like one that was
  // refused.
  const auto oui = [&](const char* Colonne) { return !q->FieldByName(Colonne).IsNull() && q->FieldByName(Colonne).AsBoolean(); };
  const bool deuxBiens = oui("CB_DEUX_BIENS"), voiture = oui("CB_VOIT_TOUR"), tva = oui("CB_TVA_RECUP");
  // Safe to repeat is not assumed by the callers: they run it after the options are stored, since
  // it reads them from the row and not from a form.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  if (!deuxBiens) KELBdd::ExecuterSQL(BaseContrats, "DELETE FROM CB_BIENS_DISTINCTS" + Filtre(Numero));
  if (!voiture) {
    KELBdd::ExecuterSQL(BaseContrats, "DELETE FROM CB_VEHICULE_TOURISME" + Filtre(Numero));
    KELBdd::ExecuterSQL(BaseContrats, "UPDATE CREDIT_BAIL SET TVTS_CODE = 0" + Filtre(Numero));
  }
  if (!tva) KELBdd::ExecuterSQL(BaseContrats, "UPDATE CREDIT_BAIL SET CB_TX_TVA = 0" + Filtre(Numero));
  bloc.Terminer();
}

bool AjouterBiensDistinctsCreditBail(const std::string& Numero) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseContrats, "SELECT CB_DEUX_BIENS FROM CREDIT_BAIL" + Filtre(Numero));
  if (q->Eof() || q->FieldByName("CB_DEUX_BIENS").IsNull() || !q->FieldByName("CB_DEUX_BIENS").AsBoolean()) return false;
  // The reading query is closed before the same base is read again and written.
  q.reset();
  if (KELBdd::ExisteValeur(BaseContrats, "CB_BIENS_DISTINCTS", "CB_CODE", Numero)) return false;
  // Only the key is given; the labels and amounts stay at the columns' defaults until the form
  // records them.
  KELBdd::ExecuterSQL(BaseContrats, "INSERT INTO CB_BIENS_DISTINCTS (CB_CODE) VALUES (" + KELValSQLJet::Instance().Texte(Numero) + ")");
  return true;
}

}  // namespace kel
