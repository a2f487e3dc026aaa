// The data of a bank reconciliation (see the header).
#include "accounting/reconciliation/DonneesRapprochement.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Entry lines, journals and statement rows are read and written under this name. The raw bank
// content comes from DB_C_COMPTA, and the TMP_RAPP work table sits in the temporary database.
const char* const BaseRapp = "DB_D_COMPTA";
const char* const ErreurValidation = "Erreur dans la procédure de validation du rapprochement bancaire !";
// Upper bound on the OR terms put in one WHERE clause: Jet refuses a query whose expression grows
// too complex, so long lists of lines are cut into several updates.
constexpr size_t TermesParRequete = 80;

std::string TexteRapp(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// DATESERIAL takes plain numbers, so the literal does not depend on the regional order of day and
// month. The time of day is dropped.
std::string DateSql(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}
// A null amount counts as zero, so lines with an empty debit or credit can be added up without a
// test.
Currency Montant(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
int32_t Entier(const TField& F) { return F.IsNull() ? 0 : F.AsInteger(); }

TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }

// One write block of the dossier database, or a savepoint of the block already open.
TBlocEcriture BlocDossier() { return TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true); }

void Executer(const std::vector<std::string>& Requetes) {
  for (const std::string& r : Requetes) KELBdd::ExecuterSQL(BaseRapp, r);
}

// The terms of the current ("E") and history ("H") lines of a list of identifiers.
void Termes(const std::vector<std::string>& Ids, std::vector<std::string>& E, std::vector<std::string>& H,
            bool ParenthesesHisto) {
  // Each key is its table's letter plus the line code, so "E12" gives "(LE_CODE = 12)". An empty
  // key or another letter is skipped silently. The code goes into the SQL as it stands, which is
  // why ticked keys pass through CleValide before they get here; keys of loaded lines are built
  // from an integer.
  for (const std::string& id : Ids) {
    if (id.empty()) continue;
    const std::string code = id.substr(1);
    if (id[0] == 'E') E.push_back("(LE_CODE = " + code + ")");
    else if (id[0] == 'H') H.push_back(ParenthesesHisto ? "(HLE_CODE = " + code + ")" : "HLE_CODE = " + code);
  }
}

// A ticked key is "E" or "H" followed by a line code; anything else marks a corrupted state.
bool CleValide(const std::string& Id) {
  // At least one digit must follow the letter: "E12" and "H7" pass, "E", "X3" and "E1a" do not.
  if (Id.size() < 2 || (Id[0] != 'E' && Id[0] != 'H')) return false;
  return std::all_of(Id.begin() + 1, Id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The journal approach loads the counterpart lines instead of the bank account's own, so the sign
// is reversed to keep receipts positive. For 100 received, the bank line carries debit 100 and its
// counterpart credit 100; both give +100.
Currency MontantSigneRapp(TApprocheRapp Approche, const TLigneRapp& Ligne) {
  return Approche == TApprocheRapp::Journal ? Ligne.Credit - Ligne.Debit : Ligne.Debit - Ligne.Credit;
}

// Decides which side of an entry stands for the bank movement, so that it is not counted twice.
// Take account 512 and a journal of nature 3, type "B", whose JNL_CF0 is 512: for an entry
// debiting 512 and crediting 411, the 411 line is taken as counterpart and the 512 line is
// ignored. In any other journal the 512 line is taken as it is and the 411 line is ignored.
TPriseMixteRapp PriseMixteRapp(const std::string& Compte, const std::string& CompteLigne, const std::string& JnlCf0,
                               int32_t Nature, const std::string& Type) {
  const bool surCompte = CompteLigne == Compte;
  if (JnlCf0 == Compte && Nature == 3 && Type == "B") return surCompte ? TPriseMixteRapp::Ignoree : TPriseMixteRapp::Contrepartie;
  return surCompte ? TPriseMixteRapp::Telle : TPriseMixteRapp::Ignoree;
}

// Prefixe is "" for current lines and "H" for history lines. Null and 0 both mean not reconciled,
// and the outer parentheses let callers join the test with AND without the OR spilling over.
std::string NonRapprocheeRapp(const std::string& Prefixe) {
  const std::string c = Prefixe + "LE_RAPP";
  return "((" + c + " = 0) OR (" + c + " IS NULL))";
}

// Joins the terms with OR, at most Taille per query: 200 terms with a size of 80 give three
// queries of 80, 80 and 40. An empty list gives no query at all, so no update ever runs with an
// empty condition. Taille must be above zero, otherwise the loop would not advance.
std::vector<std::string> RequetesParLotsRapp(const std::string& Debut, const std::vector<std::string>& Termes,
                                             const std::string& Fin, size_t Taille) {
  std::vector<std::string> requetes;
  for (size_t i = 0; i < Termes.size(); i += Taille) {
    std::string r = Debut;
    for (size_t k = i; k < std::min(Termes.size(), i + Taille); ++k) r += (k == i ? "" : " OR ") + Termes[k];
    requetes.push_back(r + Fin);
  }
  return requetes;
}

// Day 1 of the date scale, whose day 0 is 30 December 1899. A parked line therefore differs both
// from an unreconciled one (0 or null) and from one carrying a real statement date.
TDateTime DateParkingRapp() { return EncodeDate(1899, 12, 31); }

// Nothing is loaded here; ChargerLignes must run before the balances mean anything. FSommesConnues
// decides what a tick says: when true, the ticked lines are those found on the statement; when
// false, they are those still outstanding, and the unticked ones get reconciled.
TRapprochementBancaire::TRapprochementBancaire(TApprocheRapp Approche, std::string Code, TDateTime DateReleve,
                                               Currency SoldeReleve, bool SommesConnues)
    : FApproche(Approche),
      FCode(std::move(Code)),
      FDateReleve(DateReleve),
      FSoldeReleve(SoldeReleve),
      FSommesConnues(SommesConnues) {}

// Linear search; the result is null for a key that is not loaded, and the pointer no longer holds
// once ChargerLignes rebuilds the list.
const TLigneRapp* TRapprochementBancaire::Ligne(const std::string& Id) const {
  for (const TLigneRapp& l : FLignes)
    if (l.Id == Id) return &l;
  return nullptr;
}

// Reads the current row of either query. Only the LE_ columns change name with the table, because
// the history query aliases its entry code, month and year to the ECR_ names. The letter in Id
// keeps a current line and a history line with the same code apart.
void TRapprochementBancaire::AjouterLigne(TKELQuery& Q, bool Histo, bool Contrepartie) {
  const std::string p = Histo ? "H" : "";
  TLigneRapp l;
  l.TyLe = Histo ? "H" : "E";
  l.LeCode = Entier(Q.FieldByName(p + "LE_CODE"));
  l.EcrCode = Entier(Q.FieldByName("ECR_CODE"));
  l.Id = l.TyLe + std::to_string(l.LeCode);
  l.Date = EncodeDate(Entier(Q.FieldByName("ECR_ANNEE")), Entier(Q.FieldByName("ECR_MOIS")),
                      Entier(Q.FieldByName(p + "LE_JOUR")));
  l.Piece = Q.FieldByName(p + "LE_PIECE").AsString();
  l.Lib = Q.FieldByName(p + "LE_LIB").AsString();
  l.Compte = Q.FieldByName("CPT_CODE").AsString();
  l.Journal = Q.FieldByName("JNL_CODE").AsString();
  l.JournalLib = l.Journal + " - " + Q.FieldByName("JNL_LIB").AsString();
  l.RbqCode = Entier(Q.FieldByName("RBQ_CODE"));
  const Currency dOrg = Montant(Q.FieldByName(p + "LE_DEB_ORG")), cOrg = Montant(Q.FieldByName(p + "LE_CRE_ORG"));
  const Currency d = Montant(Q.FieldByName(p + "LE_DEB_PIV")), c = Montant(Q.FieldByName(p + "LE_CRE_PIV"));
  // A counterpart line is turned round so that it reads like the bank account's own line: a credit
  // of 100 on the customer becomes a debit of 100. "B" marks such a line, "P" one taken as is.
  l.JnlTyp = Contrepartie ? "B" : "P";
  l.DebitOrg = Contrepartie ? cOrg : dOrg;
  l.CreditOrg = Contrepartie ? dOrg : cOrg;
  l.Debit = Contrepartie ? c : d;
  l.Credit = Contrepartie ? d : c;
  FLignes.push_back(std::move(l));
}

// Rebuilds the line list, the TMP_RAPP table and the book balance together from the database.
// Ticks and FSoldeNP are left alone, so a caller that changes the set of lines has to bring the
// outstanding balance up to date afterwards.
void TRapprochementBancaire::ChargerLignes() {
  FLignes.clear();
  std::string filtre;
  if (FApproche == TApprocheRapp::Journal) {
    std::string compte;
    if (!CompteJournalRapp(FCode, compte)) throw EGestion(Format("Journal \"%s\" non trouvé !", FCode));
    // The counterpart lines of the journal are wanted, hence the exclusion of its own account. The
    // text starts with AND and ends with a space because both queries paste it between their
    // conditions and ORDER BY.
    filtre = "AND (JOURNAL.JNL_CODE=" + TexteRapp(FCode) + ") AND (CPT_CODE <> " + TexteRapp(compte) + ") ";
  } else if (FApproche == TApprocheRapp::Compte) {
    filtre = "AND (CPT_CODE = " + TexteRapp(FCode) + ") ";
  }
  // The mixed approach has no SQL filter: each row is read and PriseMixteRapp sorts it out here,
  // which is why both queries must supply JNL_CF0, JNL_NATURE and JNL_TYPE.
  const auto prendre = [&](TKELQuery& q, bool Histo) {
    if (FApproche != TApprocheRapp::Mixte) return AjouterLigne(q, Histo, false);
    const TPriseMixteRapp prise = PriseMixteRapp(FCode, q.FieldByName("CPT_CODE").AsString(), q.FieldByName("JNL_CF0").AsString(),
                                                 Entier(q.FieldByName("JNL_NATURE")), q.FieldByName("JNL_TYPE").AsString());
    if (prise != TPriseMixteRapp::Ignoree) AjouterLigne(q, Histo, prise == TPriseMixteRapp::Contrepartie);
  };
  int a = 0, m = 0, j = 0;
  DecodeDate(FDateReleve, a, m, j);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRapp, Format("SELECT ECRITURE.ECR_CODE, CPT_CODE, JOURNAL.JNL_CODE, JNL_LIB, ECR_ANNEE, ECR_MOIS, LE_JOUR, "
                   "JNL_TYPE, JNL_NATURE, JNL_CF0, RBQ_CODE, LE_LIB, LE_CODE, LE_PIECE, LE_RAPP, LE_DEB_ORG, LE_CRE_ORG, "
                   "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX FROM (ECRITURE INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = "
                   "JOURNAL.JNL_CODE )INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                   "((DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)) AND (JNL_NATURE <> 0) AND %s) "
                   "AND %s %sORDER BY ECR_ANNEE, ECR_MOIS, LE_JOUR, ECRITURE.ECR_CODE;",
                   a, m, j, NonRapprocheeRapp(""), FiltreNonSimulation(), filtre));
  for (q->First(); !q->Eof(); q->Next()) prendre(*q, false);
  // History lines have no date bound and no simulation test.
  q = KELBdd::CreerRequete(
      BaseRapp, "SELECT HISTO_ECRITURE.HE_CODE AS ECR_CODE, HE_MON, CPT_CODE, JOURNAL.JNL_CODE, JNL_CF0, HLE_JOUR, HE_MOIS "
            "AS ECR_MOIS, HE_ANNEE AS ECR_ANNEE, JNL_TYPE, JNL_NATURE, JNL_LIB, RBQ_CODE, HLE_LIB, HLE_CODE, HLE_PIECE, "
            "HLE_RAPP, HLE_DEB_PIV, HLE_CRE_PIV, HLE_DEB_ORG, HLE_CRE_ORG, HLE_TAUX FROM (HISTO_ECRITURE INNER JOIN "
            "JOURNAL ON HISTO_ECRITURE.JNL_CODE = JOURNAL.JNL_CODE ) INNER JOIN HISTO_LIGNE_ECRITURE ON "
            "HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE WHERE ((JNL_NATURE <> 0) AND " +
                NonRapprocheeRapp("H") + ") " + filtre +
                "ORDER BY HE_ANNEE, HE_MOIS, HLE_JOUR, HISTO_ECRITURE.HE_CODE;");
  for (q->First(); !q->Eof(); q->Next()) prendre(*q, true);
  q.reset();

  // The work table of the amount queries and of the amount search.
  TKELDataBase& temp = BaseTemp();
  // The table is dropped and created again at each load, since Deparquer can call this method on
  // an object already loaded.
  KELBdd::DetruireTableTemp(temp, "TMP_RAPP");
  for (const char* r :
       {"CREATE TABLE TMP_RAPP (ID_RAPP TEXT(50), LE_CODE LONG, ECR_CODE LONG, TY_LE TEXT(1), LE_DATE DATETIME, "
        "LE_PIECE TEXT(16), LE_LIB TEXT(50), CPT_CODE TEXT(13), JNL_CODE TEXT(4), JNL_TYP TEXT(1), LE_DEBIT_ORG DOUBLE, "
        "LE_CREDIT_ORG DOUBLE, LE_DEBIT DOUBLE, LE_CREDIT DOUBLE, JNL_CODE_LIB TEXT(32), RBQ_CODE LONG)",
        "CREATE INDEX PrimaryKey ON TMP_RAPP (ID_RAPP) WITH PRIMARY",
        "CREATE INDEX DateKey ON TMP_RAPP (LE_DATE, ECR_CODE, LE_CODE)",
        "CREATE INDEX LibKey ON TMP_RAPP (LE_LIB, ECR_CODE, LE_CODE)",
        "CREATE INDEX PieceKey ON TMP_RAPP (LE_PIECE, ECR_CODE, LE_CODE)",
        "CREATE INDEX DebitKey ON TMP_RAPP (LE_DEBIT, LE_CREDIT DESC, ECR_CODE, LE_CODE)",
        "CREATE INDEX CreditKey ON TMP_RAPP (LE_CREDIT, LE_DEBIT DESC, ECR_CODE, LE_CODE)"})
    KELBdd::ExecuterSQL(temp, r);
  {
    // One transaction around all the inserts spares a separate commit for each line.
    TTransactionEcriture bloc(temp);
    for (const TLigneRapp& l : FLignes)
      KELBdd::ExecuterSQL(
          temp, Format("INSERT INTO TMP_RAPP (ID_RAPP, LE_CODE, ECR_CODE, TY_LE, LE_DATE, LE_PIECE, LE_LIB, CPT_CODE, "
                       "JNL_CODE, JNL_TYP, LE_DEBIT_ORG, LE_CREDIT_ORG, LE_DEBIT, LE_CREDIT, JNL_CODE_LIB, RBQ_CODE) "
                       "VALUES (%s, %d, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %d)",
                       TexteRapp(l.Id), l.LeCode, l.EcrCode, TexteRapp(l.TyLe), DateSql(l.Date), TexteRapp(l.Piece), TexteRapp(l.Lib),
                       TexteRapp(l.Compte), TexteRapp(l.Journal), TexteRapp(l.JnlTyp), KELValSQL::Monnaie(l.DebitOrg),
                       KELValSQL::Monnaie(l.CreditOrg), KELValSQL::Monnaie(l.Debit), KELValSQL::Monnaie(l.Credit),
                       TexteRapp(l.JournalLib), l.RbqCode));
    bloc.Valider();
  }
  // Current and history lines were appended one group after the other; this merges them by date.
  // The type comes last in the key so that two lines with equal dates and codes still have a fixed
  // order.
  std::sort(FLignes.begin(), FLignes.end(), [](const TLigneRapp& x, const TLigneRapp& y) {
    return std::tie(x.Date, x.EcrCode, x.LeCode, x.TyLe) < std::tie(y.Date, y.EcrCode, y.LeCode, y.TyLe);
  });
  // Computed up to the statement date, and used by Ecart, which is therefore meaningful only after
  // a load.
  FSoldeCompt = SoldeComptableRapp(FApproche, FCode, FDateReleve);
}

// Ticking a line twice changes nothing, as the balance moves only when the key is new. FSoldeNP is
// the outstanding amount in both modes: with lines of 100 and 40, known sums start at 140 and
// ticking 40 leaves 100, while the other mode starts at 0 and ticking 40 gives 40. A key with no
// loaded line is kept but weighs zero.
void TRapprochementBancaire::Cocher(const std::string& Id) {
  if (!FCochees.insert(Id).second) return;
  const TLigneRapp* l = Ligne(Id);
  const Currency m = l ? l->Montant() : Currency();
  FSoldeNP = FSommesConnues ? FSoldeNP - m : FSoldeNP + m;
}

// Exact reverse of Cocher; a key that was not ticked leaves the balance as it is.
void TRapprochementBancaire::Decocher(const std::string& Id) {
  if (FCochees.erase(Id) == 0) return;
  const TLigneRapp* l = Ligne(Id);
  const Currency m = l ? l->Montant() : Currency();
  FSoldeNP = FSommesConnues ? FSoldeNP + m : FSoldeNP - m;
}

// Computes the balance afresh from the lines and the ticks. It is needed after Reprendre, which
// fills the ticked set directly without going through Cocher.
void TRapprochementBancaire::InitialiserSoldeNP() {
  FSoldeNP = Currency();
  if (FSommesConnues)
    for (const TLigneRapp& l : FLignes) FSoldeNP += l.Montant();
  for (const std::string& id : FCochees) {
    const TLigneRapp* l = Ligne(id);
    const Currency m = l ? l->Montant() : Currency();
    FSoldeNP = FSommesConnues ? FSoldeNP - m : FSoldeNP + m;
  }
}

// Adds up the unticked lines, which gives the same total as the running subtraction. Without known
// sums the balance stays as Cocher and Decocher left it.
void TRapprochementBancaire::RecalculerSoldeNP() {
  if (!FSommesConnues) return;
  FSoldeNP = Currency();
  for (const TLigneRapp& l : FLignes)
    if (!EstCochee(l.Id)) FSoldeNP += l.Montant();
}

// Zero means that the books and the statement agree. With a positive factor, outstanding 30, books
// 100 and statement 130 give 30 + 100 - 130 = 0; with a negative factor the outstanding amount
// would have to be -30 for the same result.
Currency TRapprochementBancaire::Ecart() const {
  const Currency np = FacteurSigneRapp(FApproche) > 0 ? FSoldeNP : -FSoldeNP;
  return np + FSoldeCompt - FSoldeReleve;
}

// Parking stores the ticks themselves, whatever the mode. A validation without known sums dates
// the unticked lines instead, because there a tick means still outstanding. The history terms'
// parentheses vary between the two paths without changing the condition.
void TRapprochementBancaire::EcrireDateRapprochement(TDateTime Date, bool Parking) {
  std::vector<std::string> ids;
  bool histoSansParentheses = false;
  if (!FSommesConnues && !Parking) {
    for (const TLigneRapp& l : FLignes)
      if (!EstCochee(l.Id)) ids.push_back(l.Id);
    histoSansParentheses = true;
  } else {
    ids.assign(FCochees.begin(), FCochees.end());
  }
  std::vector<std::string> e, h;
  Termes(ids, e, h, !histoSansParentheses);
  const std::string date = DateSql(Date);
  // Inside Ecrire this is a savepoint of the block already open, so the dates still depend on the
  // outer block; for Parquer it is a block of its own.
  TBlocEcriture bloc = BlocDossier();
  Executer(RequetesParLotsRapp("UPDATE LIGNE_ECRITURE SET LE_RAPP = " + date + " WHERE (", e, ")", TermesParRequete));
  Executer(RequetesParLotsRapp("UPDATE HISTO_LIGNE_ECRITURE SET HLE_RAPP = " + date + " WHERE (", h, ")",
                               TermesParRequete));
  bloc.Terminer();
}

// Finds the statement row for this code and date, or creates one. Cree tells Ecrire whether the
// row is its own to delete after a failure; a row that already existed must survive.
int32_t TRapprochementBancaire::LigneReleve(bool& Cree) {
  Cree = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseRapp, "SELECT RBQ_CODE FROM RELEVE_BQ WHERE (JNL_CPT_CODE = " + TexteRapp(FCode) + ") AND (RBQ_DATE = " +
                      DateSql(FDateReleve) + ")");
    if (!q->Eof()) return q->FieldByName("RBQ_CODE").AsInteger();
  }
  // Appended before the write block (an automatic code is not read back inside one), unfinished until the
  // block that completes it ends.
  Cree = true;
  return KELBdd::ExecuterSQLInsert(
      BaseRapp, Format("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_ENCOURS, RBQ_SOLDE) VALUES (%s, %s, TRUE, %s)",
                       TexteRapp(FCode), DateSql(FDateReleve), KELValSQL::Monnaie(FSoldeReleve)),
      true);
}

// Completes the statement row and attaches the lines to it. The order matters: the lines held by
// an earlier save are released first, then the present choice is attached, so a line no longer
// chosen ends with code 0.
void TRapprochementBancaire::EnregistrerReleve(int32_t Code, bool Cree, bool EnCours) {
  KELBdd::ExecuterSQL(BaseRapp, Format("UPDATE RELEVE_BQ SET RBQ_ENCOURS = %s, RBQ_SOLDE = %s WHERE RBQ_CODE = %d",
                                       EnCours ? "TRUE" : "FALSE", KELValSQL::Monnaie(FSoldeReleve), Code));
  if (!Cree) {
    // The lines it held are released; those it reconciled before (a statement completed) keep its code.
    KELBdd::ExecuterSQL(BaseRapp, Format("UPDATE LIGNE_ECRITURE SET RBQ_CODE = 0 WHERE (RBQ_CODE = %d) AND %s", Code,
                                         NonRapprocheeRapp("")));
    KELBdd::ExecuterSQL(BaseRapp, Format("UPDATE HISTO_LIGNE_ECRITURE SET RBQ_CODE = 0 WHERE (RBQ_CODE = %d) AND %s",
                                         Code, NonRapprocheeRapp("H")));
  }
  if (FSommesConnues) {
    for (const std::string& id : FCochees) {
      // Any key not starting with "E" is treated as history, which relies on the CleValide check
      // made in Ecrire.
      if (id[0] == 'E')
        KELBdd::ExecuterSQL(BaseRapp,
                            Format("UPDATE LIGNE_ECRITURE SET RBQ_CODE = %d WHERE (LE_CODE = %s)", Code, id.substr(1)));
      else
        KELBdd::ExecuterSQL(
            BaseRapp, Format("UPDATE HISTO_LIGNE_ECRITURE SET RBQ_CODE = %d WHERE (HLE_CODE = %s)", Code, id.substr(1)));
    }
  } else {
    // Without known sums the lines on the statement are the unticked ones, so those receive the
    // code, in batches.
    std::vector<std::string> ids, e, h;
    for (const TLigneRapp& l : FLignes)
      if (!EstCochee(l.Id)) ids.push_back(l.Id);
    Termes(ids, e, h, false);
    Executer(RequetesParLotsRapp(Format("UPDATE LIGNE_ECRITURE SET RBQ_CODE = %d WHERE (", Code), e, ")", TermesParRequete));
    Executer(RequetesParLotsRapp(Format("UPDATE HISTO_LIGNE_ECRITURE SET RBQ_CODE = %d WHERE (", Code), h, ")",
                                 TermesParRequete));
  }
}

// Shared by Valider and Sauvegarder. Saving attaches the lines and leaves the statement in
// progress; validating also dates them and closes it. Dates are written before EnregistrerReleve,
// whose release step then passes over the lines just reconciled.
int32_t TRapprochementBancaire::Ecrire(bool Validation) {
  // A corrupted ticked set stops before anything is written; the dates, the row and the lines' codes go
  // together or not at all.
  for (const std::string& id : FCochees)
    if (!CleValide(id)) throw EGestion(ErreurValidation);
  bool cree = false;
  const int32_t code = LigneReleve(cree);
  try {
    TBlocEcriture bloc = BlocDossier();
    if (Validation) EcrireDateRapprochement(FDateReleve, false);
    EnregistrerReleve(code, cree, !Validation);
    bloc.Terminer();
  } catch (...) {
    // The block has already been left when this handler runs, and the new row was inserted before
    // it opened, so the row has to be removed by hand. The original error is then passed on.
    if (cree) KELBdd::ExecuterSQL(BaseRapp, Format("DELETE FROM RELEVE_BQ WHERE RBQ_CODE = %d", code));
    throw;
  }
  return code;
}

int32_t TRapprochementBancaire::Valider() { return Ecrire(true); }

int32_t TRapprochementBancaire::Sauvegarder() { return Ecrire(false); }

// Stores the ticks in the database by dating their lines with the parking date. Until Deparquer
// runs, ChargerLignes does not see these lines, since their date is neither 0 nor null.
void TRapprochementBancaire::Parquer() {
  for (const std::string& id : FCochees)
    if (!CleValide(id)) throw EGestion(ErreurValidation);
  EcrireDateRapprochement(DateParkingRapp(), true);
}

// Rebuilds the ticked set from the parked lines alone; ticks held in memory before the call are
// dropped.
void TRapprochementBancaire::Deparquer() {
  FCochees.clear();
  const std::string marque = DateSql(DateParkingRapp());
  {
    TBlocEcriture bloc = BlocDossier();
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseRapp, "SELECT LE_CODE, LE_RAPP FROM LIGNE_ECRITURE WHERE LE_RAPP = " + marque);
    // The keys must be read before the update below, which wipes the marker that identifies them.
    for (q->First(); !q->Eof(); q->Next()) FCochees.insert("E" + q->FieldByName("LE_CODE").AsString());
    KELBdd::ExecuterSQL(BaseRapp, "UPDATE LIGNE_ECRITURE SET LE_RAPP = 0 WHERE LE_RAPP = " + marque);
    q = KELBdd::CreerRequete(BaseRapp, "SELECT HLE_CODE, HLE_RAPP FROM HISTO_LIGNE_ECRITURE WHERE HLE_RAPP = " + marque);
    for (q->First(); !q->Eof(); q->Next()) FCochees.insert("H" + q->FieldByName("HLE_CODE").AsString());
    q.reset();
    KELBdd::ExecuterSQL(BaseRapp, "UPDATE HISTO_LIGNE_ECRITURE SET HLE_RAPP = 0 WHERE HLE_RAPP = " + marque);
    bloc.Terminer();
  }
  // Only now that their date is back to 0 can the query pick these lines up again.
  ChargerLignes();
  RecalculerSoldeNP();
}

// Takes up a saved statement again. The ticks found are added to those present and FSoldeNP is not
// touched, so InitialiserSoldeNP has to follow.
void TRapprochementBancaire::Reprendre(int32_t RbqCode) {
  if (FSommesConnues) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(BaseRapp, Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (RBQ_CODE = %d)", RbqCode));
    for (q->First(); !q->Eof(); q->Next()) FCochees.insert("E" + q->FieldByName("LE_CODE").AsString());
    q = KELBdd::CreerRequete(BaseRapp, Format("SELECT HLE_CODE FROM HISTO_LIGNE_ECRITURE WHERE (RBQ_CODE = %d)", RbqCode));
    for (q->First(); !q->Eof(); q->Next()) FCochees.insert("H" + q->FieldByName("HLE_CODE").AsString());
  } else {
    // EnregistrerReleve attached the unticked lines in this mode, so the ticked ones are those
    // without a statement code. This reads FLignes, which must be loaded first.
    for (const TLigneRapp& l : FLignes)
      if (l.RbqCode == 0) FCochees.insert(l.Id);
  }
}

// ---- Statement lines ---------------------------------------------------------------------------------------

std::vector<TLigneReleveRapp> LignesContenuReleve(const std::string& Contenu, std::vector<std::string>& Avertissements) {
  std::string texte = StringReplace(Contenu, "#", "_", rfReplaceAll);
  std::vector<TLigneReleveRapp> lignes;
  size_t debut = 0;
  int numero = 0;
  while (debut <= texte.size()) {
    // Either character ends a line, so a CR LF pair produces an empty piece in between; it is
    // skipped and not counted in numero.
    size_t fin = texte.find_first_of("\r\n", debut);
    const std::string ligne = Trim(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    debut = fin == std::string::npos ? texte.size() + 1 : fin + 1;
    if (ligne.empty()) continue;
    ++numero;
    std::vector<std::string> champs;
    size_t d = 0;
    while (true) {
      const size_t f = ligne.find(';', d);
      champs.push_back(Trim(ligne.substr(d, f == std::string::npos ? std::string::npos : f - d)));
      if (f == std::string::npos) break;
      d = f + 1;
    }
    // Pads short lines to eleven fields so that the indexes up to 10 used below exist; a missing
    // field reads as empty.
    champs.resize(std::max<size_t>(champs.size(), 11));
    TLigneReleveRapp l;
    const std::string& date = champs[1];
    bool ok = date.size() == 6 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (ok) {
      // The date is DDMMYY with a pivot at 80: "150324" is 15 March 2024, 79 gives 2079 and 80
      // gives 1980. An impossible day such as "310224" makes TryEncodeDate fail and the line is
      // reported.
      const int annee = std::stoi(date.substr(4, 2));
      ok = TryEncodeDate(annee < 80 ? 2000 + annee : 1900 + annee, std::stoi(date.substr(2, 2)),
                         std::stoi(date.substr(0, 2)), l.Date);
    }
    // An empty amount is accepted and leaves the field as it was; only text that cannot be
    // converted rejects the line.
    const auto montant = [&](const std::string& T, Currency& C) { return T.empty() || TryStrToCurr(T, C); };
    if (!ok || !montant(champs[7], l.Depense) || !montant(champs[8], l.Recette)) {
      Avertissements.push_back(Format("La ligne %d du relevé n'a pas pu être lue : \"%s\".", numero, ligne));
      continue;
    }
    l.Lib = champs[3] + " " + champs[10];
    l.Piece = champs[4];
    l.Id = static_cast<int32_t>(lignes.size()) + 1;
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// A content already transferred is read from its detail lines in the dossier, any other is parsed
// from the raw text. An unknown code gives an empty list without a warning.
std::vector<TLigneReleveRapp> ChargerLignesReleve(int32_t KelCode, std::vector<std::string>& Avertissements) {
  std::string contenu;
  bool transfere = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT KEL_CONTENU, KEL_TRANSFERT FROM KEL_BANQUE WHERE KEL_CODE=%d", KelCode));
    if (q->Eof()) return {};
    contenu = q->FieldByName("KEL_CONTENU").AsString();
    transfere = !q->FieldByName("KEL_TRANSFERT").IsNull() && q->FieldByName("KEL_TRANSFERT").AsDateTime() > 0;
  }
  if (!transfere) return LignesContenuReleve(contenu, Avertissements);
  std::vector<TLigneReleveRapp> lignes;
  // The null test is needed because in SQL a null compared with <> is not true, and lines without
  // a nature would be lost.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRapp, Format("SELECT KEL_LI_LIBM, KEL_LI_PIEM, KEL_LI_LIBCPLT, KEL_LI_DATM, KEL_LI_DEBM, KEL_LI_CREM FROM "
                   "KEL_BANQUE_LIGNE WHERE (KEL_CODE = %d) AND ((KEL_LI_NATM IS NULL) OR (KEL_LI_NATM <> %s)) ORDER BY "
                   "KEL_LI_CODE",
                   KelCode, TexteRapp("I")));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneReleveRapp l;
    l.Id = static_cast<int32_t>(lignes.size()) + 1;
    l.Date = q->FieldByName("KEL_LI_DATM").IsNull() ? 0 : q->FieldByName("KEL_LI_DATM").AsDateTime();
    l.Piece = q->FieldByName("KEL_LI_PIEM").AsString();
    l.Depense = Montant(q->FieldByName("KEL_LI_DEBM"));
    l.Recette = Montant(q->FieldByName("KEL_LI_CREM"));
    l.Lib = q->FieldByName("KEL_LI_LIBM").AsString() + " " + q->FieldByName("KEL_LI_LIBCPLT").AsString();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Looks for one unticked line equal to the target, or for a running total from the first line that
// reaches it. For a target of 70, amounts 20, 50, 70 return the first two, as their total is met
// before the third is read. Amounts 10, 20, 50 return nothing: the totals are 10, 30 and 80, and
// other combinations are not tried.
std::vector<std::string> RechercherEcrituresReleveRapp(TApprocheRapp Approche, const std::vector<TLigneRapp>& Lignes,
                                                       const std::set<std::string>& Cochees, Currency Cible) {
  std::vector<const TLigneRapp*> ordre;
  for (const TLigneRapp& l : Lignes)
    if (Cochees.count(l.Id) == 0) ordre.push_back(&l);
  // Keys are compared as text, so "E10" comes before "E9" and current lines before history ones.
  // This order decides which running totals are tried.
  std::sort(ordre.begin(), ordre.end(), [](const TLigneRapp* a, const TLigneRapp* b) { return a->Id < b->Id; });
  std::vector<std::string> lues;
  Currency total;
  for (const TLigneRapp* l : ordre) {
    const Currency m = MontantSigneRapp(Approche, *l);
    if (m == Cible) return {l->Id};
    total += m;
    lues.push_back(l->Id);
    if (lues.size() >= 2 && total == Cible) return lues;
  }
  return {};
}

std::string MessageRechercheReleveRapp(Currency Cible) {
  return "La recherche automatique n'a pas trouvé la somme de " + KELFormater::Nombre(Cible, ktcMonnetaire);
}

// ---- Links -------------------------------------------------------------------------------------------------

void TLstReleveRappro::Ajouter(int32_t IdLigneRel, const std::string& IdLigneEcr) {
  for (auto it = FListe.rbegin(); it != FListe.rend(); ++it)
    if (it->IdLigneRel == IdLigneRel) return it->Pointees.push_back(IdLigneEcr);
  FListe.push_back({IdLigneRel, {IdLigneEcr}});
}

// Returns the first record holding the entry, or -1 when it is not linked; the loaders above
// number statement lines from 1, so the two cannot be confused.
int32_t TLstReleveRappro::ChercherReleveEcr(const std::string& IdLigneEcr) const {
  for (const TEnreg& e : FListe)
    if (std::find(e.Pointees.begin(), e.Pointees.end(), IdLigneEcr) != e.Pointees.end()) return e.IdLigneRel;
  return -1;
}

// Returns a copy, so changing it does not alter the links. An unknown statement line gives an
// empty list.
std::vector<std::string> TLstReleveRappro::ChercherListePointees(int32_t IdLigneRel) const {
  for (auto it = FListe.rbegin(); it != FListe.rend(); ++it)
    if (it->IdLigneRel == IdLigneRel) return it->Pointees;
  return {};
}

// Drops the statement line with all its linked entries at once; an unknown identifier changes
// nothing.
void TLstReleveRappro::Effacer(int32_t IdLigneRel) {
  FListe.erase(std::remove_if(FListe.begin(), FListe.end(), [&](const TEnreg& e) { return e.IdLigneRel == IdLigneRel; }),
               FListe.end());
}

}  // namespace kel
