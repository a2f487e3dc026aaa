// Entry queries of the open dossier (see EcrituresDossier.h).
#include "dossier/context/EcrituresDossier.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "ui/PressePapier.h"

namespace kel {

namespace {

// Mostly builds Jet statements on the accounting database, runs each through a query object freed
// on return, and reduces the rows to a yes or no, a code, a count or a sum. Small helpers write
// the dates, quoted texts and pattern tests, so the queries share one syntax. The piece number
// check works in two stages: dossier state is gathered into a question, then the SQL text and its
// parameter values are both derived from that question, here or on a worker's own connection. Such
// a connection is described, created and connected, in that order, before the question is asked on
// it.
constexpr const char* AliasDossierEcritures = "DB_D_COMPTA";
// The year and month sit on the entry and the day on its line, so a full date exists only once
// both tables are joined. An entry of March 2024 with a line of day 15 gives DATESERIAL(2024, 3,
// 15).
constexpr const char* DateLigne = "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)";
// The most entry codes one statement of the clipboard copy lists.
constexpr int32_t TailleBlocPressePapier = 20000;

std::string LitteralEcritures(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Only the day is written and a time part is dropped, so a "<=" bound takes in the whole last day.
// 31 December 2024 gives DATESERIAL(2024, 12, 31), whatever the regional date format.
std::string DateSerial(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, %d)", a, m, j);
}

// "COLONNE LIKE "motif"" for a pattern holding "*", else "COLONNE = "valeur"" (Different: NOT LIKE / <>).
std::string ConditionMotif(const std::string& Colonne, const std::string& Valeur, bool Different = false) {
  // A "*" anywhere switches to a pattern match: "512*" takes the accounts starting with 512, while
  // "512000" is compared for equality. Inside a pattern "_" is a wildcard too, as the simulation
  // search below has to allow for.
  const bool motif = Valeur.find('*') != std::string::npos;
  const char* operateur = motif ? (Different ? " NOT LIKE " : " LIKE ") : (Different ? " <> " : " = ");
  return Colonne + operateur + LitteralEcritures(Valeur);
}

std::unique_ptr<TKELQuery> RequeteEcritures(const std::string& Sql) {
  return KELBdd::CreerRequete(AliasDossierEcritures, Sql);
}

// SUM over no line still returns one row, holding NULL, so it is the NULL test that turns "no
// line" into 0; the Eof test covers a result without rows.
Currency SommeEcritures(TKELQuery& Requete, const char* Champ) {
  Requete.First();
  if (Requete.Eof()) return Currency();
  const TField& champ = Requete.FieldByName(Champ);
  return champ.IsNull() ? Currency() : champ.AsCurrency();
}

}  // namespace

namespace {

// The statement of a question; its texts are the parameters :Piece, :Jnl and :Cpt.
std::string SqlNumeroPiece(const TQuestionNumeroPiece& Q) {
  std::string sql = Format(
      "SELECT COUNT(*) AS NB FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE "
      "WHERE %s = :Piece AND (%s >= %s) AND (%s <= %s)",
      Q.ColonneFacture ? "LE_FACTURE" : "LE_PIECE", DateLigne, DateSerial(Q.Debut), DateLigne, DateSerial(Q.Fin));
  // With 42, a piece carried only by entry 42 counts as unused; the default -1 leaves the
  // condition out.
  if (Q.EcrCodeExclu >= 0) sql += Format(" AND ECRITURE.ECR_CODE <> %d ", Q.EcrCodeExclu);
  if (!Q.Journal.empty()) sql += " AND (ECRITURE.JNL_CODE = :Jnl)";
  if (!Q.Compte.empty()) sql += " AND (LIGNE_ECRITURE.CPT_CODE = :Cpt)";
  return sql;
}

bool CompterNumeroPiece(TKELQuery& Requete, const TQuestionNumeroPiece& Q) {
  Requete.ParamByName("Piece").SetAsString(Q.Piece);
  // These emptiness tests must stay the same as those of SqlNumeroPiece: otherwise a parameter
  // absent from the statement would be looked up, or one present would stay unbound.
  if (!Q.Journal.empty()) Requete.ParamByName("Jnl").SetAsString(Q.Journal);
  if (!Q.Compte.empty()) Requete.ParamByName("Cpt").SetAsString(Q.Compte);
  Requete.Open();
  Requete.First();
  return !Requete.Eof() && Requete.FieldByName("NB").AsInteger() > 0;
}

}  // namespace

TQuestionNumeroPiece QuestionNumeroPiece(const std::string& Piece, const std::string& Journal, int32_t EcrCodeExclu,
                                         bool ForcerPiece, const std::string& Compte, TDateTime LaDate) {
  TQuestionNumeroPiece q;
  q.Piece = Piece;
  q.Journal = Journal;
  q.Compte = Compte;
  q.EcrCodeExclu = EcrCodeExclu;
  q.ColonneFacture = NumerotationFactureActive() && !ForcerPiece;
  TPeriode periode;
  // The exercise bounds are resolved now and stored in the question, so that NumeroPieceUtilise
  // reads no dossier state when it runs on a worker.
  PeriodeMillesimeDate(false, periode, LaDate);
  q.Debut = periode.Deb;
  q.Fin = periode.Fin;
  return q;
}

bool NumeroPieceUtilise(TKELDataBase& Base, const TQuestionNumeroPiece& Question) {
  // Trim serves only to detect a blank piece; the number itself is bound as received, spaces
  // included.
  if (Trim(Question.Piece).empty()) return false;
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(Base, SqlNumeroPiece(Question), false);
  return CompterNumeroPiece(*requete, Question);
}

bool NumeroPieceExiste(const std::string& Piece, const std::string& Journal, int32_t EcrCodeExclu,
                       const std::string& Base, bool ForcerPiece, const std::string& Compte, TDateTime LaDate) {
  if (Trim(Piece).empty()) return false;
  // The exercise lookup sits inside the try along with the query, so a failure there is also
  // reported and answered with false instead of reaching the caller.
  try {
    const TQuestionNumeroPiece q = QuestionNumeroPiece(Piece, Journal, EcrCodeExclu, ForcerPiece, Compte, LaDate);
    std::unique_ptr<TKELQuery> requete =
        KELBdd::CreerRequete(Base.empty() ? AliasDossierEcritures : Base, SqlNumeroPiece(q), false);
    return CompterNumeroPiece(*requete, q);
  } catch (const std::exception& e) {
    TErreurInattendue::EnvoyerInformation(e.what());
    return false;
  }
}

TConnexionComptaThread ConnexionComptaThread() {
  TConnexionComptaThread c;
  c.Fichier = RepDossierCompta() + "/D_COMPTA.MDB";
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase(AliasDossierEcritures)) {
    // Only a Jet engine yields a password here; with another engine, or when the alias is not
    // registered, MotDePasse stays empty.
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(base->Moteur())) c.MotDePasse = jet->MotDePasse();
  }
  c.CodeCabinet = CodeCabinetEnCours();
  c.CodeDossier = CodeDossierEnCours();
  c.TypeMoteur = TypeMoteurDossier();
  return c;
}

std::unique_ptr<TKELDataBase> CreerBaseThread(const std::string& Alias, const TConnexionComptaThread& Connexion) {
  auto base = std::make_unique<TKELDataBase>();
  base->SetName(Alias);
  base->SetDatabaseName(Alias);
  // The dossier's own engine: a file, or the dossier's schema on its server.
  if (Connexion.TypeMoteur.Assigne()) base->CreerMoteur(Connexion.TypeMoteur);
  return base;
}

// Connexion should be the one given to CreerBaseThread, since the engine already chosen there came
// from it.
void ConnecterBaseThread(TKELDataBase& Base, const TConnexionComptaThread& Connexion) {
  InitBDD(&Base, Connexion.Fichier, false, Connexion.MotDePasse, Connexion.CodeCabinet, Connexion.CodeDossier);
}

bool ExisteEcrituresSimulation() {
  // The mark is "SIMU_" with its underscore: the engines' LIKE would take "_" for any character (a reference
  // "SIMULATION" is no simulation), so the statement narrows the references and the mark is tested here.
  std::unique_ptr<TKELQuery> requete =
      RequeteEcritures("SELECT DISTINCT ECR_REF FROM ECRITURE WHERE (ECR_REF LIKE \"SIMU*\")");
  // The text is upper-cased before the test, so "simu_a" counts like "SIMU_A"; the first match
  // ends the walk.
  for (requete->First(); !requete->Eof(); requete->Next())
    if (UpperCase(requete->Fields()[0]->AsString()).rfind("SIMU_", 0) == 0) return true;
  return false;
}

void CompterLignesAvantApresFinExercice(bool AvecAnalytique, std::array<int32_t, 2>& Nb) {
  // With the analytic join the count is of ANALYTIQUE rows, not lines: a line split over three
  // rows counts 3, a line without any counts 0.
  const std::string jointures =
      std::string("FROM (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ") +
      (AvecAnalytique ? "INNER JOIN ANALYTIQUE ON LIGNE_ECRITURE.LE_CODE = ANALYTIQUE.LE_CODE " : "");
  const std::string fin = DateSerial(FinExercice());
  // UNION ALL is needed: with UNION, two equal counts such as 12 and 12 would merge into one row
  // and leave Nb[1] at 0. The first SELECT feeds Nb[0], the second Nb[1].
  const std::string sql = "SELECT COUNT(*) AS NB_LIGNES " + jointures + "WHERE (" + DateLigne + " <= " + fin + ") " +
                          "UNION ALL " + "SELECT COUNT(*) AS NB_LIGNES " + jointures + "WHERE (" + DateLigne + " > " +
                          fin + ") ";
  std::unique_ptr<TKELQuery> requete = RequeteEcritures(sql);
  Nb = {0, 0};
  requete->First();
  for (size_t i = 0; i < Nb.size() && !requete->Eof(); ++i, requete->Next())
    Nb[i] = requete->FieldByName("NB_LIGNES").AsInteger();
}

int32_t ChercherEcritureParReference(const std::string& Reference, bool CoteFinExercice) {
  if (Trim(Reference).empty()) return -1;
  std::string sql;
  if (!CoteFinExercice) {
    sql = "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = " + LitteralEcritures(Reference);
  } else {
    // With an exercise ending 31/12/2023, a revision date of 31/03/2024 searches the lines after
    // the end; a revision date of 31/12/2023 is not past it and searches up to it.
    const char* cote = FinExercice() < DateRevision() ? " > " : " <= ";
    sql = "SELECT DISTINCT(ECRITURE.ECR_CODE) FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
          "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (ECR_REF = " +
          LitteralEcritures(Reference) + ") AND (" + DateLigne + cote + DateSerial(FinExercice()) + ")";
  }
  std::unique_ptr<TKELQuery> requete = RequeteEcritures(sql);
  // No order is requested, so when several entries share the reference, the one returned is
  // whichever the engine gives first.
  requete->First();
  return requete->Eof() ? -1 : requete->Fields()[0]->AsInteger();
}

// The optional filters are all joined by AND, so each one can only narrow the sum. Compte "512*"
// with CompteExclu "5121*" sums the 512 accounts except those starting with 5121.
Currency SoldeEcrituresPeriode(const std::string& Compte, bool AvecNature0, const std::string& Reference,
                               const std::string& CompteExclu, TDateTime DateDeb, TDateTime DateFin) {
  std::string sql =
      "SELECT SUM(LE_DEB_PIV - LE_CRE_PIV) AS SOLDE FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = "
      "ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (" +
      ConditionMotif("LIGNE_ECRITURE.CPT_CODE", Compte) + ") AND (" + DateLigne + " <= " + DateSerial(DateFin) + ")";
  if (!AvecNature0) sql += " AND (JNL_NATURE <> 0)";
  if (!Reference.empty()) sql += " AND (" + ConditionMotif("ECR_REF", Reference) + ")";
  if (DateDeb != 0) sql += std::string(" AND (") + DateLigne + " >= " + DateSerial(DateDeb) + ")";
  if (!CompteExclu.empty()) sql += " AND (" + ConditionMotif("LIGNE_ECRITURE.CPT_CODE", CompteExclu, true) + ")";
  std::unique_ptr<TKELQuery> requete = RequeteEcritures(sql);
  return SommeEcritures(*requete, "SOLDE");
}

Currency SoldeCompteJournauxNature0(const std::string& Compte) {
  std::unique_ptr<TKELQuery> requete = RequeteEcritures(
      "SELECT ECRITURE.JNL_CODE, JNL_NATURE, LIGNE_ECRITURE.CPT_CODE, (LE_DEB_PIV - LE_CRE_PIV) AS SOLDE "
      "FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.CPT_CODE = " +
      LitteralEcritures(Compte) + ") AND (JNL_NATURE = 0)");
  Currency solde;
  for (requete->First(); !requete->Eof(); requete->Next()) {
    const TField& champ = requete->FieldByName("SOLDE");
    // A NULL debit or credit makes the whole difference NULL, and such a line adds nothing to the
    // balance.
    if (!champ.IsNull()) solde = solde + champ.AsCurrency();
  }
  return solde;
}

Currency SoldeCompteNMoins(int32_t n, const std::string& Compte) {
  TKELTable& balance = *DataModuleBDDCompta().TableBALANCE();
  // FindKey moves the cursor of the data module's own BALANCE table, so a caller walking that
  // table would lose its place.
  if (!balance.FindKey({Variant(Compte)})) return Currency();
  // The column name is built from n: 2 reads BAL_SOLDE_NM2. A value outside 1 to 4 would name a
  // column the balance is not described as having.
  return balance.FieldByName("BAL_SOLDE_NM" + std::to_string(n)).AsCurrency();
}

bool ExisteBudget() { return KELBdd::ExisteClause(AliasDossierEcritures, "BUDGET", ""); }

// rfind limited to position 0 is a prefix test, and it is case-sensitive, unlike the simulation
// test: "RUZ-SFT-12" passes, "ruz-sft-12" does not.
bool EstReferenceRUZ(const std::string& Reference) { return Reference.rfind("RUZ-SFT-", 0) == 0; }

bool EstReferenceLorvane(const std::string& Reference) { return EstReferenceRUZ(Reference); }

bool LorvaneInstalle() { return false; }

void CopierEcrituresPressePapier(const TListeEntier& Codes) {
  // Cleared before anything else, because the blocks below append to the clipboard's text; old
  // content would otherwise stay in front.
  KELPressePapier::DefinirTexte(std::string());
  if (Codes.Count() == 0) return;
  // 45000 codes give 3 blocks, the last of 5000. An exact multiple gives one block too many: 20000
  // codes give 2, the second running from 20000 to 20000, and the test on debut and fin skips it
  // before an empty IN list is built.
  const int32_t nbBlocs = Codes.Count() / TailleBlocPressePapier + 1;
  for (int32_t bloc = 0; bloc < nbBlocs; ++bloc) {
    const int32_t debut = bloc * TailleBlocPressePapier;
    const int32_t fin = std::min(Codes.Count(), debut + TailleBlocPressePapier);
    if (debut >= fin) continue;
    std::string liste;
    for (int32_t i = debut; i < fin; ++i) liste += (i == debut ? "" : ",") + std::to_string(Codes.LElements(i));
    std::unique_ptr<TKELQuery> requete = RequeteEcritures(
        "SELECT ECR_ANNEE, ECR_MOIS, LE_JOUR, LE_PIECE, LE_FACTURE, CPT_CODE, LE_LIB, LE_LET, ECR_EXT, LE_DEB_PIV, "
        "LE_CRE_PIV, TVA_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
        "WHERE ECRITURE.ECR_CODE IN (" +
        liste + ") ORDER BY ECRITURE.ECR_CODE, LE_ORDRE");
    std::string texte;
    const auto champ = [&requete](const char* Nom) { return requete->FieldByName(Nom).AsString(); };
    for (requete->First(); !requete->Eof(); requete->Next()) {
      const TDateTime date = EncodeDate(requete->FieldByName("ECR_ANNEE").AsInteger(),
                                        requete->FieldByName("ECR_MOIS").AsInteger(),
                                        requete->FieldByName("LE_JOUR").AsInteger());
      // Columns are known by position alone, no heading being written, so changing their order
      // changes what a paste puts in each column.
      texte += DateToStr(date) + '\t' + champ("LE_PIECE") + '\t' + champ("CPT_CODE") + '\t' + champ("LE_LIB") + '\t' +
               champ("LE_LET") + '\t' + (requete->FieldByName("ECR_EXT").AsBoolean() ? "VRAI" : "FAUX") + '\t' +
               champ("LE_DEB_PIV") + '\t' + champ("LE_CRE_PIV") + '\t' + champ("TVA_CODE") + '\t' +
               champ("LE_FACTURE") + "\r\n";
    }
    KELPressePapier::DefinirTexte(KELPressePapier::Texte() + texte);
  }
}

void CopierEcriturePressePapier(int32_t EcrCode) {
  TListeEntier codes;
  codes.Ajouter(EcrCode);
  CopierEcrituresPressePapier(codes);
}

void RecreerTableTemp(const std::string& Base, const std::string& Table, const std::string& Requetes) {
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(Base, Table);
  // The text is cut at every ";", even one inside a quoted literal, so no statement may contain
  // one. "A;B" runs A, then B; a trailing ";" leaves an empty last piece, which is skipped.
  size_t debut = 0;
  while (debut <= Requetes.size()) {
    size_t fin = Requetes.find(';', debut);
    if (fin == std::string::npos) fin = Requetes.size();
    const std::string requete = Requetes.substr(debut, fin - debut);
    if (!Trim(requete).empty()) KELBdd::ExecuterSQL(Base, requete);
    debut = fin + 1;
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

}  // namespace kel
