// The split of a settlement line over VAT codes (see RepartitionTVAEncais.h).
#include "vat/receipts/RepartitionTVAEncais.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/IGenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// Proposes a default split of a settlement line over VAT codes and writes splits to the stored
// receipt and payment tables. InitialiserRepartitionTVA remakes the work table and puts at most
// one row in it; EnregistrerRepartitionTVAAuto then stores that result, while
// AjouterRepartitionTVAAuto queues it in an entry generator. The work table has one fixed name in
// the temporary database, so preparing a line wipes the rows of the one before, which must be read
// first. Stored rows are replaced through RemplacerRepartitionLigne, which puts the old ones back
// if a write fails. Small lookups of account settings and return lines feed all of this.
constexpr const char* TableRepart = "TMP_TVA_REPART";

std::string LitRepart(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Cuts the time of day, in keeping with the readers below, which also floor the dates they load.
std::string DateRepart(TDateTime Date) {
  return KELValSQLJet::Instance().LaDate(std::floor(Date));
}

// The work table lives outside DB_D_COMPTA, so the transactions of RemplacerRepartitionLigne do
// not cover it.
TKELDataBase& BaseRepart() { return DataModuleBDDCommun().DatabaseTEMP(); }

char Categorie(const std::string& Compte) { return CategorieCompte(Trim(Compte)); }

// The account whose settings apply to the line: an advance account its own, any other its pre-tax account.
std::string CompteParametres(const std::string& Compte) {
  if (EstCompteAcompteClient(Compte) || EstCompteAcompteFournisseur(Compte)) return Compte;
  return LireCompteReference(Compte);
}

// The receipt twin of an intra-community payment row is due when the line account's pre-tax account is on receipts.
bool JumeauEncaissement(const std::string& Compte) {
  const std::string reference = LireCompteReference(Compte);
  std::string ligne, code, type;
  // The tests run in order: an account without pre-tax account ends here without a settings query.
  return !reference.empty() && LireParamTVACompte(reference, ligne, code, type) && type == "E";
}

using TLigneStockee = TLigneRepartitionStockee;

std::string InsertionLigne(int32_t LeCode, const TLigneStockee& L) {
  const std::string montant = KELValSQL::Monnaie(L.Montant), date = DateRepart(L.DateTaux);
  // L.Encaissement picks the table. The receipts table has no intra-community column, so
  // OperationIC is dropped for such a row.
  if (L.Encaissement)
    return "INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_OP, TVA_CODE, LTE_MT, LE_CODE, LTE_DATE_TAUX) VALUES (" +
           LitRepart(L.Operation) + ", " + LitRepart(L.CodeTVA) + ", " + montant + ", " + std::to_string(LeCode) + ", " +
           date + ")";
  return "INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_OP, TVA_CODE, LTD_MT, LE_CODE, LTD_DATE_TAUX, LTD_OP_IC) VALUES (" +
         LitRepart(L.Operation) + ", " + LitRepart(L.CodeTVA) + ", " + montant + ", " + std::to_string(LeCode) + ", " + date +
         ", " + LitRepart(L.OperationIC) + ")";
}

std::vector<TLigneStockee> LireLignesStockees(int32_t LeCode, bool Encaissements, bool Decaissements) {
  std::vector<TLigneStockee> lignes;
  // The two SELECTs list matching columns in the same order, so fields 0 to 3 are read alike;
  // field 4 exists for payments alone.
  const auto lire = [&](bool Enc) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Enc ? "SELECT LTE_OP, TVA_CODE, LTE_MT, LTE_DATE_TAUX FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = " +
                                 std::to_string(LeCode)
                           : "SELECT LTD_OP, TVA_CODE, LTD_MT, LTD_DATE_TAUX, LTD_OP_IC FROM LIGNE_TVA_DECAISSEMENT WHERE "
                             "LE_CODE = " + std::to_string(LeCode));
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneStockee l;
      l.Encaissement = Enc;
      l.Operation = q->Fields()[0]->AsString();
      l.CodeTVA = q->Fields()[1]->AsString();
      l.Montant = q->Fields()[2]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[2]->AsFloat());
      l.DateTaux = q->Fields()[3]->IsNull() ? 0 : std::floor(q->Fields()[3]->AsDateTime());
      if (!Enc) l.OperationIC = q->Fields()[4]->AsString();
      lignes.push_back(std::move(l));
    }
  };
  if (Encaissements) lire(true);
  if (Decaissements) lire(false);
  return lignes;
}

}  // namespace

void RemplacerRepartitionLigne(int32_t LeCode, bool Encaissements, bool Decaissements,
                               const std::vector<TLigneRepartitionStockee>& Nouvelles) {
  // Read before anything is deleted, as this is the copy the recovery below writes back. It covers
  // the same tables as the deletes, so a recovery neither loses rows nor doubles them.
  const std::vector<TLigneStockee> anciennes = LireLignesStockees(LeCode, Encaissements, Decaissements);
  // Empties the flagged tables, then inserts each row in the table its own Encaissement names. The
  // rows given must therefore belong to flagged tables; in another one they would be added beside
  // the rows already there.
  const auto ecrire = [&](const std::vector<TLigneStockee>& Lignes) {
    if (Encaissements) KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d", LeCode));
    if (Decaissements) KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LIGNE_TVA_DECAISSEMENT WHERE (LE_CODE = %d)", LeCode));
    for (const TLigneStockee& l : Lignes) KELBdd::ExecuterSQL("DB_D_COMPTA", InsertionLigne(LeCode, l));
  };
  try {
    TTransactionEcriture transaction(DataModuleBDDCompta().DatabaseD_COMPTA());
    ecrire(Nouvelles);
    transaction.Valider();
  } catch (...) {
    try {
      // The first transaction object was destroyed on leaving its try block, so the recovery opens
      // its own. As it deletes before inserting, the old rows come back once, whatever the failed
      // attempt left behind.
      TTransactionEcriture reprise(DataModuleBDDCompta().DatabaseD_COMPTA());
      ecrire(anciennes);
      reprise.Valider();
    } catch (const std::exception&) {
      // The first failure is the one reported.
    }
    // Raises the first exception again even when the old rows are back, so the caller knows that
    // the new split was not stored.
    throw;
  }
}

// Finds the first label that begins with the code, so "08" finds "08-...". The code is put in
// upper case but the labels are not, which means they have to carry their codes in upper case.
int32_t IndiceOperation(const std::vector<std::string>& Liste, const std::string& Code) {
  const std::string code = UpperCase(Code);
  for (size_t i = 0; i < Liste.size(); ++i)
    if (Liste[i].compare(0, code.size(), code) == 0) return static_cast<int32_t>(i);
  return -1;
}

std::string LibelleOperation(const std::vector<std::string>& Liste, const std::string& Code) {
  const int32_t i = IndiceOperation(Liste, Code);
  // A code without label is returned as it came, so an operation absent from the list is kept
  // rather than lost.
  return i < 0 ? Code : Liste[static_cast<size_t>(i)];
}

// Undoes LibelleOperation: "3B - Text" gives "3B". Without a '-' the whole text is kept, less its
// spaces.
std::string CodeOperation(const std::string& Operation) {
  const std::string avant = Operation.substr(0, Operation.find('-'));
  std::string code;
  for (char c : avant)
    if (c != ' ') code += c;
  return code;
}

// An unknown account and an account without pre-tax account both give an empty string, and the
// callers test for that.
std::string LireCompteReference(const std::string& Compte) {
  const TEnregistrementLu lu = KELBdd::LireEnregistrement(
      "DB_D_COMPTA", "SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + LitRepart(Trim(Compte)));
  if (!lu.Trouve || lu.Valeurs.empty() || lu.Valeurs[0].EstNull()) return std::string();
  return Trim(KELVariant::ConvertirEnChaine(lu.Valeurs[0]));
}

// When the account is not found, the result is false and the three outputs keep what they held, so
// they count only after a true result.
bool LireParamTVACompte(const std::string& Compte, std::string& LigneCA, std::string& CodeTVA, std::string& TypeTVA) {
  const TEnregistrementLu lu = KELBdd::LireEnregistrement(
      "DB_D_COMPTA", "SELECT CPT_CA3, CPT_CA12, TVA_CODE, CPT_TYPE_TVA FROM COMPTE WHERE CPT_CODE = " + LitRepart(Trim(Compte)));
  if (!lu.Trouve || lu.Valeurs.size() < 4) return false;
  const auto texte = [&](size_t i) { return lu.Valeurs[i].EstNull() ? std::string() : KELVariant::ConvertirEnChaine(lu.Valeurs[i]); };
  // The account has a line for each return form; the dossier's VAT regime decides which one is
  // given back.
  LigneCA = TypeTVADossier() == TTypeTVA::ttvaCA3 ? texte(0) : texte(1);
  CodeTVA = texte(2);
  TypeTVA = texte(3);
  return true;
}

void CreerTableTVARepart() {
  // The drop comes first because the CREATE TABLE below would fail on a name already in use. CODE
  // is a counter filled by the database, which is why the inserts leave it out.
  KELBdd::DetruireTableTemp(BaseRepart(), TableRepart);
  KELBdd::ExecuterSQL(BaseRepart(), "CREATE TABLE TMP_TVA_REPART (CODE COUNTER, OPERATION TEXT(255), TVA_CODE TEXT(61), "
                                    "MT_TTC DOUBLE, LE_CODE_SRC INTEGER, HLE_CODE_SRC INTEGER, DATE_TAUX DATE, "
                                    "OPERATION_IC TEXT(4))");
  KELBdd::ExecuterSQL(BaseRepart(), "CREATE INDEX PrimaryKey ON TMP_TVA_REPART (CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
}

// A source code of -1 marks a row that comes from no invoice line, and a DateTaux of 0 one without
// end date.
void AjouterLigneTVARepart(const std::string& Operation, const std::string& CodeTVA, int32_t LeCodeSrc, Currency MtTTC,
                           int32_t HLeCodeSrc, TDateTime DateTaux, const std::string& OperationIC) {
  KELBdd::ExecuterSQL(BaseRepart(), "INSERT INTO TMP_TVA_REPART (OPERATION, TVA_CODE, MT_TTC, LE_CODE_SRC, HLE_CODE_SRC, "
                                    "DATE_TAUX, OPERATION_IC) VALUES (" + LitRepart(Operation) + ", " + LitRepart(CodeTVA) +
                                        ", " + KELValSQL::Monnaie(MtTTC) + ", " + std::to_string(LeCodeSrc) + ", " +
                                        std::to_string(HLeCodeSrc) + ", " + DateRepart(DateTaux) + ", " +
                                        LitRepart(OperationIC) + ")");
}

std::vector<TLigneTVARepart> LireTableTVARepart() {
  std::vector<TLigneTVARepart> lignes;
  // The rows in the order they were added (the counter of the table, else their reading order).
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRepart(), "SELECT OPERATION, TVA_CODE, MT_TTC, LE_CODE_SRC, HLE_CODE_SRC, DATE_TAUX, OPERATION_IC FROM TMP_TVA_REPART");
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneTVARepart l;
    l.Operation = q->Fields()[0]->AsString();
    l.CodeTVA = q->Fields()[1]->AsString();
    l.MtTTC = q->Fields()[2]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[2]->AsFloat());
    // A null source reads as -1, the same mark for "no source" that AjouterLigneTVARepart is
    // given.
    l.LeCodeSrc = q->Fields()[3]->IsNull() ? -1 : q->Fields()[3]->AsInteger();
    l.HLeCodeSrc = q->Fields()[4]->IsNull() ? -1 : q->Fields()[4]->AsInteger();
    l.DateTaux = q->Fields()[5]->IsNull() ? 0 : std::floor(q->Fields()[5]->AsDateTime());
    l.OperationIC = q->Fields()[6]->AsString();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

void InitialiserRepartitionTVA(const std::string& Compte, int32_t LeCode, int32_t Annee, int32_t Mois, int32_t Jour,
                               Currency Debit, Currency Credit) {
  (void)LeCode;
  const char categorie = Categorie(Compte);
  std::vector<std::string> libelles;
  ChargerLignesCerfa(categorie == 'C' ? 1 : 2, libelles);
  // Remade before the early returns below, so a line without usable settings leaves an empty table
  // and not the rows of the line before.
  CreerTableTVARepart();
  const std::string compteParam = CompteParametres(Trim(Compte));
  // Takes whichever side is filled, without a sign: debit 0 and credit 120 give 120, and so does
  // the reverse.
  const Currency montant = Debit != Currency() ? Debit : Credit;
  std::string ligneCA, codeTVA, typeTVA;
  // No default is proposed unless the settings exist and carry VAT type "E".
  if (compteParam.empty() || !LireParamTVACompte(compteParam, ligneCA, codeTVA, typeTVA) || typeTVA != "E") return;
  if (categorie == 'C') {
    // On the customer side the return line comes straight from the account settings.
    AjouterLigneTVARepart(LibelleOperation(libelles, ligneCA), codeTVA, -1, montant, -1, 0, "");
    return;
  }
  if (categorie != 'F') return;
  TInfosTVA infos;
  // On the supplier side the line comes from the VAT code, looked up with the settlement's date;
  // if that fails the table stays empty.
  if (!LireInfosTVA("TVA_CODE", codeTVA, EncodeDate(Annee, Mois, Jour), infos)) return;
  std::string ligne, operationIC;
  if (TypeTVADossier() != TTypeTVA::ttvaCA3) {
    ligne = infos.CA12Ded;
  } else {
    // The account's own return line is kept aside as the intra-community operation, from which the
    // receipt twin is made later. This is done for the CA3 return alone.
    if (EstCompteIntraCommunautaire(Trim(Compte)) && !ligneCA.empty()) operationIC = ligneCA;
    ligne = infos.CA3Ded;
    // Line "20" is a last resort for a code with no deductible line in either return, a zero rate
    // and "ONI" as deductible account; all four must hold.
    if (ligne.empty() && infos.CA12Ded.empty() && infos.Taux == Currency() && infos.CompteDeductible == "ONI") ligne = "20";
  }
  AjouterLigneTVARepart(LibelleOperation(libelles, ligne), codeTVA, -1, montant, -1, 0, operationIC);
}

void EnregistrerRepartitionTVAAuto(const std::string& Compte, int32_t LeCode, int32_t Annee, int32_t Mois, int32_t Jour,
                                   Currency Debit, Currency Credit) {
  // Has to come first, since the loop below reads what it leaves in the work table.
  InitialiserRepartitionTVA(Compte, LeCode, Annee, Mois, Jour, Debit, Credit);
  const char categorie = Categorie(Compte);
  const bool client = categorie == 'C';
  const bool intraFournisseur = categorie == 'F' && EstCompteIntraCommunautaire(Trim(Compte));
  std::vector<TLigneStockee> nouvelles;
  const bool jumeau = JumeauEncaissement(Trim(Compte));
  for (const TLigneTVARepart& r : LireTableTVARepart()) {
    // A row without VAT code is not stored, yet the replacement below still runs, so the line's
    // earlier split is removed even if nothing takes its place.
    if (r.CodeTVA.empty()) continue;
    TLigneStockee l;
    l.Encaissement = client;
    l.Operation = CodeOperation(r.Operation);
    l.CodeTVA = r.CodeTVA;
    l.Montant = r.MtTTC;
    l.DateTaux = r.DateTaux;
    l.OperationIC = r.OperationIC;
    nouvelles.push_back(l);
    // The twin carries the same code, amount and rate date on the receipt side. A row of 100 with
    // an intra-community operation is thus stored twice, as a payment and as a receipt.
    if (!r.OperationIC.empty() && jumeau) {
      TLigneStockee twin = l;
      twin.Encaissement = true;
      twin.Operation = r.OperationIC;
      twin.OperationIC.clear();
      nouvelles.push_back(twin);
    }
  }
  // A customer line replaces its receipts, a supplier line its payments, and an intra-community
  // supplier line both. The last case clears the twins of an earlier split, and as OperationIC is
  // filled for such accounts alone, no twin goes to a table that was not emptied.
  RemplacerRepartitionLigne(LeCode, client || intraFournisseur, !client, nouvelles);
}

// Same proposal and same twins as EnregistrerRepartitionTVAAuto, but handed to the generator
// instead of written to the tables.
void AjouterRepartitionTVAAuto(IGenererEcriture& GenererEcriture, int32_t IndiceLigne) {
  const TEcriture ecriture = GenererEcriture.GetEcriture();
  const TLigneEcriture ligne = GenererEcriture.LLignes(IndiceLigne);
  InitialiserRepartitionTVA(ligne.CPT_CODE, ligne.LE_CODE, ecriture.ECR_ANNEE, ecriture.ECR_MOIS, ligne.LE_JOUR,
                            ligne.LE_DEB_ORG, ligne.LE_CRE_ORG);
  const TTypeTVAEncaissDecaiss type =
      Categorie(ligne.CPT_CODE) == 'C' ? TTypeTVAEncaissDecaiss::tedEncaissement : TTypeTVAEncaissDecaiss::tedDecaissement;
  // Keeps the kind of the last row queued for the closing call: a supplier row gives the payment
  // kind, the same row followed by its twin the receipt kind. It stays on receipt when no row is
  // queued.
  TTypeTVAEncaissDecaiss dernier = TTypeTVAEncaissDecaiss::tedEncaissement;
  const bool jumeau = JumeauEncaissement(Trim(ligne.CPT_CODE));
  for (const TLigneTVARepart& r : LireTableTVARepart()) {
    if (r.CodeTVA.empty()) continue;
    GenererEcriture.AjouterRepartTVA(IndiceLigne, type, CodeOperation(r.Operation), r.CodeTVA, r.MtTTC, r.DateTaux,
                                     r.OperationIC);
    dernier = type;
    if (!r.OperationIC.empty() && jumeau) {
      GenererEcriture.AjouterRepartTVA(IndiceLigne, TTypeTVAEncaissDecaiss::tedEncaissement, r.OperationIC, r.CodeTVA,
                                       r.MtTTC, r.DateTaux, "");
      dernier = TTypeTVAEncaissDecaiss::tedEncaissement;
    }
  }
  // Called once after the rows, and also when there were none.
  GenererEcriture.ValiderRepartTVA(ligne.LE_CODE, dernier);
}

// Automatic distribution counts as off whenever the setting cannot be read: table closed or empty,
// column absent, value null.
bool RepartitionTVAAutomatique() {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  if (p == nullptr || !p->Active() || p->IsEmpty()) return false;
  const TField* f = p->FindField("PAR_REP_AUTO");
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}

bool RepartitionTVAEncaissementRequise(const std::string& Monnaie, const std::string& Compte, const std::string& TypeTVA,
                                       const std::string& CompteRef, int32_t NatureJournal, bool IntraComm) {
  (void)Monnaie, (void)CompteRef, (void)IntraComm;
  if (NatureJournal != 3 || TypeTVA != "E") return false;
  const std::string compte = Trim(Compte);
  const char categorie = Categorie(compte);
  // When the customer option is off the code goes on to the supplier test instead of returning
  // false at once, so both sides are examined.
  if ((categorie == 'C' || EstCompteAcompteClient(compte)) && SaisieEncaissementsClients()) return true;
  return (categorie == 'F' || EstCompteAcompteFournisseur(compte)) && SaisieDecaissementsFournisseurs();
}

Currency MontantReglementTVA(const std::string& Compte, char Monnaie, Currency Debit, Currency Credit, TDateTime DateEcr) {
  const std::string compte = Trim(Compte);
  const bool client = Categorie(compte) == 'C' || EstCompteAcompteClient(compte);
  // The sides are mirrored so that an ordinary settlement is negative on both: 120 credited to a
  // customer gives 0 - 120, and 120 debited to a supplier gives 0 - 120 too. A refund comes out
  // positive.
  Currency montant = KELFormater::ArrondiMonnetaire(client ? Debit - Credit : Credit - Debit);
  const char dossier = MonnaieDossier();
  // Conversion applies to an entry in another currency than the dossier's and starts from the
  // rounded difference, not from debit and credit taken apart.
  if (Monnaie != dossier) montant = ConvertirDevise(dossier, Monnaie, 0, montant, DateEcr);
  return montant;
}

}  // namespace kel
