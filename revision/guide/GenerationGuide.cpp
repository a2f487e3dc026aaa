// The generated guide's building and upkeep (see GenerationGuide.h).
#include "revision/guide/GenerationGuide.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/RegroupQuestion.h"

namespace kel {

namespace {

// Builds the question rows of a revision guide and keeps them in step with the answers given.
// Generer works chapter by chapter: GenererChapitre picks the candidates with SQL criteria,
// InsererQuestion applies the remaining criteria and writes the row, and AjouterSuites hangs
// follow-up questions under it through GR_CODE_ANT. That parent link makes a tree, which
// SupprimerSuites and RenumeroterBloc walk depth first. EnregistrerVisa is the entry for a single
// answer and uses the same methods to swap one chain for another. VerifierPrerequis has to come
// before a generation, since it fills the status and headcount the criteria compare with.
const char* const Revision = "DB_D_REVISION";

std::string Jet(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// Uses FindField, so a column the base lacks reads as empty, just like a null one; Entier does the
// same with 0.
std::string Champ(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}

int32_t Entier(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

void Avertir(const std::string& Message) { AfficherMessage(Message, mtWarning, mbOKSeul); }

// The separators keep neighbouring codes apart: generation 12, chapter "A", question "B1" gives
// "12;A;B1", while chapter "AB" with question "1" gives "12;AB;1".
std::string Cle(int32_t Gen, const std::string& Chapitre, const std::string& Question) {
  return Format("%d;", Gen) + Chapitre + ";" + Question;
}

// The definition of a question, personal guide first.
std::unique_ptr<TKELQuery> LireDefinition(const std::string& Chapitre, const std::string& Question) {
  const std::string sql =
      "SELECT * FROM QUESTION WHERE (CHA_CODE = " + Jet(Chapitre) + ") AND (QUE_CODE = " + Jet(Question) + ")";
  for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) {
    // The query is returned open on its first row and belongs to the caller. Callers copy the
    // fields they need and reset it before they write; null means that neither base defines the
    // question.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, sql);
    if (!q->Eof()) return q;
  }
  return nullptr;
}

// The rows whose GR_CODE_ANT is Parent, then theirs, depth first.
void Descendants(int32_t Parent, std::vector<int32_t>& Codes) {
  // The children are read to the end first, so the query is closed before the recursion opens the
  // next one.
  std::vector<int32_t> enfants;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           Revision, Format("SELECT GR_CODE FROM GUIDE_REVISION WHERE (GR_CODE_ANT = %d) ORDER BY GR_CODE", Parent));
       !q->Eof(); q->Next())
    enfants.push_back(q->FieldByName("GR_CODE").AsInteger());
  for (int32_t e : enfants) {
    // A row brought in by itself (a damaged table) would never end the walk.
    if (std::find(Codes.begin(), Codes.end(), e) != Codes.end()) continue;
    Codes.push_back(e);
    Descendants(e, Codes);
  }
}

}  // namespace

// On a false return the fields read so far keep their new values, so the caller has to go by the
// result and not by NbSal or StatutDos.
bool TGenerationGuide::VerifierPrerequis() {
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_NB_SAL, STA_CODE FROM DOSSIER WHERE (CAB_CODE = " + Jet(CodeCabinetEnCours()) +
                         ") AND (DOS_CODE = " + Jet(CodeDossierEnCours()) + ")");
  if (d->Eof()) throw EGestion("Dossier non trouvé !");
  NbSal = Entier(*d, "DOS_NB_SAL");
  StatutDos = Champ(*d, "STA_CODE");
  if (StatutDos.empty()) {
    Avertir("Le statut n'est pas renseigné !");
    return false;
  }
  NiveauCollaborateur = 0;
  const std::string collaborateur = CodeCollaborateur();
  // Without a connected collaborator there is no level to check: the prerequisites hold and the
  // level stays 0.
  if (collaborateur.empty()) return true;
  std::unique_ptr<TKELQuery> c =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM COLLABORATEUR WHERE COL_CODE = " + Jet(collaborateur));
  if (c->Eof()) {
    Avertir("Collaborateur non trouvé !");
    return false;
  }
  // A commons base without the level column knows no level for anyone.
  TField* niveau = c->FindField("COL_NIV");
  // A level of -1 counts as not filled in, like a null.
  if (niveau == nullptr || niveau->IsNull() || niveau->AsInteger() == -1) {
    Avertir("Le niveau du collaborateur n'est pas renseigné !");
    return false;
  }
  NiveauCollaborateur = niveau->AsInteger();
  return true;
}

int32_t TGenerationGuide::NbQuestionsGuide() {
  const TDateTime fin = FinExercice();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, "SELECT GEN_DATE, GR_CODE FROM GENERATION INNER JOIN GUIDE_REVISION ON GENERATION.GEN_CODE = "
                "GUIDE_REVISION.GEN_CODE WHERE (GEN_DATE= " + KELValSQLJet::Instance().LaDate(fin) + ")");
  int32_t n = 0;
  for (; !q->Eof(); q->Next()) ++n;
  return n;
}

void TGenerationGuide::Generer() {
  const TDateTime fin = FinExercice();
  int32_t gen = CodeGenerationGuide(fin);
  // The new GENERATION row gets its number from the base, so the code is looked up again by date
  // after the insert. An existing row is reused and keeps its GEN_NIVEAU.
  if (gen < 0) {
    KELBdd::ExecuterSQL(Revision, "INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" +
                                      KELValSQLJet::Instance().LaDate(fin) + Format(", %d)", Selection.Niveau));
    gen = CodeGenerationGuide(fin);
  }
  for (const std::string& chapitre : Selection.Chapitres) GenererChapitre(gen, chapitre, Selection.Niveau);
  // Starting rows are spaced by 1000 to leave room for their follow-ups: row 12 gets 12000 and its
  // follow-ups 12001, 12002 and so on. This has to come after the inserts, as GR_CODE is known
  // only then.
  KELBdd::ExecuterSQL(Revision, Format("UPDATE GUIDE_REVISION SET GR_ORDRE = (GR_CODE * %d) WHERE ((GR_CODE_ANT = 0) AND "
                                       "(GEN_CODE = %d))",
                                       1000, gen));
  // Follow-ups brought in by carried-over answers get their block's numbers now, as an answer would give them.
  std::vector<int32_t> blocs;
  // Picks the starting rows that have at least one child; DISTINCT keeps a row with several
  // children from being numbered several times.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           Revision, Format("SELECT DISTINCT A.GR_CODE FROM GUIDE_REVISION AS A INNER JOIN GUIDE_REVISION AS B ON "
                            "B.GR_CODE_ANT = A.GR_CODE WHERE (A.GR_CODE_ANT = 0) AND (A.GEN_CODE = %d)",
                            gen));
       !q->Eof(); q->Next())
    blocs.push_back(q->FieldByName("GR_CODE").AsInteger());
  for (int32_t b : blocs) RenumeroterBloc(b * 1000);
  if (RafraichirGuide) RafraichirGuide();
}

// The turnover is the credit minus debit of the accounts starting with 70, written as an SQL
// number. Credits of 5000 and debits of 200 give 4800, and the opposite balance gives 4800 too
// because the sign is dropped. With no entry the sum is null and 0 is used.
std::string TGenerationGuide::ChiffreAffaires() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT SUM(LE_CRE_PIV - LE_DEB_PIV) AS CA FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE \"70*\"");
  long double ca = 0;
  if (!q->Eof() && !q->FieldByName("CA").IsNull()) ca = q->FieldByName("CA").AsFloat();
  return KELValSQLJet::Instance().Reel(ca < 0 ? -ca : ca);
}

// Fills TMP_REGROUP_QUESTION through TRegroupQuestion first, as the selection below reads that
// table. The criteria a query can express are tested here; status, account and cycle are left to
// InsererQuestion.
void TGenerationGuide::GenererChapitre(int32_t Gen, const std::string& Chapitre, int32_t Niveau) {
  TRegroupQuestion regroup;
  regroup.Chapitre = Chapitre;
  regroup.InitDepart = true;
  regroup.Executer();

  // A criterion left blank on the question accepts every dossier; a filled one has to equal the
  // dossier's value.
  const auto videOu = [](const std::string& Colonne, const std::string& Valeur) {
    return "((" + Colonne + " IS NULL) OR (" + Colonne + " = \"\") OR (" + Colonne + " = " + Jet(Valeur) + "))";
  };
  // '\0' stands for no value and becomes an empty string, so that no null character enters the SQL
  // text. Questions with a filled QUE_IMP are then left out.
  const std::string imposition = ImpositionDossier() == '\0' ? std::string() : std::string(1, ImpositionDossier());
  // Headcount and turnover are minimums: with 12 employees a question asking for 10 stays and one
  // asking for 20 goes. The level works the other way, QUE_NCO having to reach Niveau: for level
  // 2, questions of level 2 and 3 stay and those of level 1 go. QUE_NCO has no null alternative,
  // so a question without a level is not selected.
  std::string sql =
      "SELECT CHA_CODE, QUE_CODE, QUE_CYC, QUE_CAT, QUE_CPT, QUE_STA, QUE_REG, QUE_IMP, QUE_TYPD, QUE_NBS, QUE_CA, "
      "QUE_NCO, AVEC_SOUS_QUESTION FROM TMP_REGROUP_QUESTION WHERE (CHA_CODE = " + Jet(Chapitre) + ")" +
      Format(" AND ((QUE_NBS IS NULL) OR (QUE_NBS <= %d))", NbSal) + " AND ((QUE_CA IS NULL) OR (QUE_CA <= " +
      ChiffreAffaires() + "))" + Format(" AND (QUE_NCO >= %d)", Niveau) + " AND " +
      videOu("QUE_REG", RegimeFiscalDossier()) + " AND " + videOu("QUE_IMP", imposition) + " AND " +
      videOu("QUE_TYPD", PlanReferenceDossier());
  // A first generation takes the starting questions alone, the others coming in through answers.
  // An update looks at all the questions that meet the criteria.
  if (!bMajGuideRev) sql += " AND (DEPART = TRUE)";
  sql += " ORDER BY QUE_CYC, QUE_CPT, QUE_CODE, CHA_CODE";

  struct TCandidat {
    std::string Que, Cyc, Cpt, Sta;
    bool AvecSuites = false;
  };
  // The candidates are copied out so that the query is closed before the inserts begin.
  std::vector<TCandidat> candidats;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), sql); !q->Eof();
       q->Next()) {
    TField* avec = q->FindField("AVEC_SOUS_QUESTION");
    candidats.push_back({Champ(*q, "QUE_CODE"), Champ(*q, "QUE_CYC"), Champ(*q, "QUE_CPT"), Champ(*q, "QUE_STA"),
                         avec != nullptr && !avec->IsNull() && avec->AsBoolean()});
  }
  // Leaves before any row of the chapter is touched, so an update that selects nothing changes
  // nothing.
  if (candidats.empty()) {
    Avertir("Le guide \"" + Chapitre + "\" ne comporte pas de question pour le niveau sélectionné");
    return;
  }

  if (bMajGuideRev) {
    // The unanswered rows of questions that left the selection go.
    std::set<std::string> retenus;
    for (const TCandidat& c : candidats) retenus.insert(c.Que);
    std::set<std::string> repondus;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             Revision, Format("SELECT QUE_CODE FROM GUIDE_REVISION WHERE (GEN_CODE = %d) AND (CHA_CODE = ", Gen) +
                           Jet(Chapitre) + ") AND (GR_VISA <> \"R\")");
         !q->Eof(); q->Next())
      repondus.insert(Champ(*q, "QUE_CODE"));
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
    for (const std::string& code : repondus)
      if (retenus.count(code) == 0)
        KELBdd::ExecuterSQL(Revision, Format("DELETE * FROM GUIDE_REVISION WHERE (GEN_CODE = %d) AND (CHA_CODE = ", Gen) +
                                          Jet(Chapitre) + ") AND (QUE_CODE = " + Jet(code) + ") AND (GR_VISA = \"R\")");
    bloc.Terminer();
  }

  // The keys already in the table are read once, for all generations, which spares InsererQuestion
  // a COUNT query per candidate. It adds the key of each row it inserts through this set.
  std::set<std::string> cles;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           Revision, "SELECT GEN_CODE, CHA_CODE, QUE_CODE FROM GUIDE_REVISION GROUP BY GEN_CODE, CHA_CODE, QUE_CODE");
       !q->Eof(); q->Next())
    cles.insert(Cle(Entier(*q, "GEN_CODE"), Champ(*q, "CHA_CODE"), Champ(*q, "QUE_CODE")));

  for (const TCandidat& c : candidats) {
    // In an update a question already present keeps its row, visa and answer. Skipping it here
    // also avoids the account query InsererQuestion would run before noticing the key.
    if (bMajGuideRev && cles.count(Cle(Gen, Chapitre, c.Que)) > 0) continue;
    const TInsertion r = InsererQuestion(Chapitre, c.Que, c.Cyc, c.Cpt, c.Sta, Gen, 0, &cles);
    // Follow-ups are considered just for a row really inserted. A new row has visa "R" unless last
    // year's was carried over, so without the carry-over none is added at this point.
    if (r.GrCode == 0 || !c.AvecSuites) continue;
    // Visa "S" meets both conditions and brings in the "yes" chain, then the "no" chain.
    if (r.Visa == "O" || r.Visa == "S") AjouterSuites('O', Chapitre, c.Que, r.GrCode, Gen, false, false);
    if (r.Visa == "N" || r.Visa == "S") AjouterSuites('N', Chapitre, c.Que, r.GrCode, Gen, false, false);
  }
  if (RafraichirGuide) RafraichirGuide();
}

// The criteria are tested before anything is written: a failed one returns r with GrCode 0, which
// callers read as "not inserted". Visa tells them whether an answer was carried over, "R" meaning
// that the question is still waiting.
TGenerationGuide::TInsertion TGenerationGuide::InsererQuestion(const std::string& Chapitre, const std::string& Question,
                                                               const std::string& Cycle, const std::string& Racine,
                                                               const std::string& Statut, int32_t Gen, int32_t Parent,
                                                               std::set<std::string>* Cles) {
  TInsertion r;
  // The question's status is a prefix of the dossier's: "A" accepts a dossier in "A" or "A1",
  // while "A1" refuses one in "A". An empty status accepts all.
  if (!Statut.empty() && StatutDos.compare(0, Statut.size(), Statut) != 0) return r;
  if (!Racine.empty()) {
    // A question tied to an account root is kept only if the balance has a matching account. Roots
    // 411 and 401 also accept accounts starting with C and F, so a dossier whose only match is
    // "CDUPONT" still gets the questions of 411.
    std::string motif = "(CPT_CODE LIKE " + Jet(Racine + "*") + ")";
    if (Racine == "411") motif += " OR (CPT_CODE LIKE \"C*\")";
    if (Racine == "401") motif += " OR (CPT_CODE LIKE \"F*\")";
    if (KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM BALANCE WHERE " + motif)->Eof()) return r;
  }
  if (FCycleSelect != "*" && Cycle != FCycleSelect) return r;
  // The set answers for the bulk generation. Follow-ups come with a null set and are checked in
  // the base, which is what makes a repeated call to AjouterSuites add no second row.
  if (Cles != nullptr) {
    if (Cles->count(Cle(Gen, Chapitre, Question)) > 0) return r;
  } else {
    std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
        Revision, Format("SELECT COUNT(*) AS NB FROM GUIDE_REVISION WHERE (GEN_CODE = %d) AND (CHA_CODE = ", Gen) +
                      Jet(Chapitre) + ") AND (QUE_CODE = " + Jet(Question) + ")");
    if (!n->Eof() && n->FieldByName("NB").AsInteger() > 0) return r;
  }
  // An empty cycle is derived from the account root, after the cycle filter above has compared the
  // question's own value.
  const std::string cycle = Cycle.empty() ? DataModuleBDDCompta().TrouverCycle(Racine) : Cycle;
  std::string reponse;
  if (Selection.RecuperationNM1) {
    const int32_t genN1 = CodeGenerationGuideNMoins(1);
    std::unique_ptr<TKELQuery> a = KELBdd::CreerRequete(
        Revision, Format("SELECT GR_VISA, GR_REPONSE FROM GUIDE_REVISION WHERE (GEN_CODE = %d) AND (CHA_CODE = ", genN1) +
                      Jet(Chapitre) + ") AND (QUE_CODE = " + Jet(Question) + ")");
    if (!a->Eof()) {
      const std::string visa = Champ(*a, "GR_VISA");
      // An empty visa or "R" last year means there was no answer to carry over, so the row starts
      // at "R" like a new one.
      if (!visa.empty() && visa != "R") {
        r.Visa = visa;
        TField* f = a->FindField("GR_REPONSE");
        reponse = f == nullptr || f->IsNull() ? std::string() : SupprimerFinDeLigne(f->AsString());
      }
    }
  }
  // The visa is always written: a store whose column has no default would leave the row neither answered nor
  // waiting, and the guide would count as finished.
  std::string colonnes = "CHA_CODE, QUE_CODE, GR_CYC, GEN_CODE, GR_CODE_ANT, GR_VISA";
  std::string valeurs =
      Jet(Chapitre) + ", " + Jet(Question) + ", " + Jet(cycle) + Format(", %d, %d, ", Gen, Parent) + Jet(r.Visa);
  // The answer column is written along with a carried visa, even when the text is empty; a waiting
  // row leaves it out.
  if (r.Visa != "R") {
    colonnes += ", GR_REPONSE";
    valeurs += ", " + Jet(reponse);
  }
  KELBdd::ExecuterSQL(Revision, "INSERT INTO GUIDE_REVISION (" + colonnes + ") VALUES (" + valeurs + ")");
  if (Cles != nullptr) Cles->insert(Cle(Gen, Chapitre, Question));
  // GR_CODE is not part of the insert, so the number is read back as the highest of the table.
  // This rests on a new row receiving the highest number.
  std::unique_ptr<TKELQuery> m = KELBdd::CreerRequete(Revision, "SELECT MAX(GR_CODE) AS DERNIER_ENREG FROM GUIDE_REVISION");
  r.GrCode = Entier(*m, "DERNIER_ENREG");
  return r;
}

// The visa letter picks the columns: 'O' reads QUE_OSU1 to QUE_OSU10, 'N' reads QUE_NSU1 to
// QUE_NSU10. Each code is looked up in the chapter of the question itself, so a chain stays within
// its chapter.
std::string TGenerationGuide::AjouterSuites(char Visa, const std::string& Chapitre, const std::string& Question,
                                            int32_t Parent, int32_t Gen, bool Rafraichir, bool MarquerGrille) {
  std::unique_ptr<TKELQuery> q = LireDefinition(Chapitre, Question);
  if (q == nullptr) return std::string();
  std::vector<std::string> suites;
  for (int i = 1; i <= 10; ++i) {
    const std::string s = Champ(*q, Format("QUE_%cSU%d", Visa, i));
    // The first empty column ends the list: with 1, 2 and 4 filled, two follow-ups are used.
    if (s.empty()) break;
    suites.push_back(s);
  }
  q.reset();
  std::string premiere;
  for (std::size_t i = 0; i < suites.size(); ++i) {
    // Set before the definition is looked up, so it reports that a follow-up code exists, not that
    // a row was inserted.
    if (MarquerGrille) bQuestOuiNon = true;
    std::unique_ptr<TKELQuery> d = LireDefinition(Chapitre, suites[i]);
    if (d == nullptr) continue;
    const std::string statut = Champ(*d, "QUE_STA"), racine = Champ(*d, "QUE_CPT"), cycle = Champ(*d, "QUE_CYC");
    d.reset();
    const TInsertion r = InsererQuestion(Chapitre, suites[i], cycle, racine, statut, Gen, Parent, nullptr);
    // Stays empty when the first follow-up was refused or was there already, even if a later one
    // went in.
    if (i == 0 && r.GrCode != 0) premiere = suites[i];
  }
  if (Rafraichir && RafraichirGuide) RafraichirGuide();
  return premiere;
}

// The codes are collected before the write block opens, and the row Parent itself is not what is
// asked for, just what hangs below it. With no descendant there is neither a block nor a refresh.
void TGenerationGuide::SupprimerSuites(int32_t Parent) {
  std::vector<int32_t> codes;
  Descendants(Parent, codes);
  if (codes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // Deletes by lists of at most 100 codes to keep the SQL short: 250 codes make three statements,
  // of 100, 100 and 50. The block spans them all.
  for (std::size_t debut = 0; debut < codes.size(); debut += 100) {
    std::string liste;
    for (std::size_t i = debut; i < std::min(codes.size(), debut + 100); ++i)
      liste += (liste.empty() ? "" : ",") + Format("%d", codes[i]);
    KELBdd::ExecuterSQL(Revision, "DELETE * FROM GUIDE_REVISION WHERE GR_CODE IN (" + liste + ")");
  }
  bloc.Terminer();
  if (RafraichirGuide) RafraichirGuide();
}

// The division gives back the GR_CODE of the starting row, because Generer sets GR_ORDRE to
// GR_CODE x 1000: 12003 gives 12. The rows under 12 are then numbered from 12001, and the starting
// row keeps 12000.
void TGenerationGuide::RenumeroterBloc(int32_t GrOrdre) {
  const int32_t bloc = GrOrdre / 1000;
  // Block 0 would be every starting row of the table: rows without a block keep their number.
  if (bloc <= 0) return;
  int32_t compteur = bloc * 1000;
  std::vector<int32_t> vus;
  // A std::function because the lambda calls itself. The counter is shared by all levels: if 12
  // has children A and B, and A has child C, then A gets 12001, C 12002 and B 12003.
  std::function<void(int32_t)> numeroter = [&](int32_t Parent) {
    std::vector<int32_t> enfants;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             Revision, Format("SELECT * FROM GUIDE_REVISION WHERE (GR_CODE_ANT = %d) ORDER BY CHA_CODE, QUE_CODE", Parent));
         !q->Eof(); q->Next())
      enfants.push_back(q->FieldByName("GR_CODE").AsInteger());
    for (int32_t e : enfants) {
      // vus stops the walk on parent links that form a loop, as the check in Descendants does.
      if (std::find(vus.begin(), vus.end(), e) != vus.end()) continue;
      vus.push_back(e);
      ++compteur;
      KELBdd::ExecuterSQL(Revision, Format("UPDATE GUIDE_REVISION SET GR_ORDRE = %d WHERE GR_CODE = %d", compteur, e));
      numeroter(e);
    }
  };
  numeroter(bloc);
}

// The former visa, chapter, generation and order are read before the update, since the former visa
// decides below which chain has to go. An unknown GrCode changes nothing.
void TGenerationGuide::EnregistrerVisa(int32_t GrCode, char Reponse, bool Grille) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Revision, Format("SELECT GR_CODE, GEN_CODE, GR_ORDRE, CHA_CODE, QUE_CODE, GR_VISA, COL_CODE FROM GUIDE_REVISION "
                       "WHERE (GR_CODE = %d)",
                       GrCode));
  if (q->Eof()) return;
  const std::string ancien = Champ(*q, "GR_VISA"), chapitre = Champ(*q, "CHA_CODE"), question = Champ(*q, "QUE_CODE");
  const int32_t gen = Entier(*q, "GEN_CODE"), ordre = Entier(*q, "GR_ORDRE");
  q.reset();
  KELBdd::ExecuterSQL(Revision, "UPDATE GUIDE_REVISION SET COL_CODE = " + Jet(CodeCollaborateur()) + ", GR_VISA = " +
                                    Jet(std::string(1, Reponse)) + Format(" WHERE GR_CODE = %d", GrCode));
  // Cleared for each recorded visa, so that the caller does not see the value left by an earlier
  // row.
  bQuestOuiNon = false;
  const bool repondu = ancien == "O" || ancien == "N";
  switch (Reponse) {
    case 'N':
    case 'O': {
      // The same answer again keeps the chain it brought: its rows are there already.
      if (ancien == (Reponse == 'O' ? "N" : "O")) SupprimerSuites(GrCode);
      // Runs for a repeated answer too: "O" after "O" deletes nothing, and InsererQuestion refuses
      // the follow-ups already there. Going from "N" to "O" has just removed the "no" chain, so
      // the two do not mix.
      AjouterSuites(Reponse, chapitre, question, GrCode, gen, true, Grille);
      break;
    }
    case 'R':
      // Back to waiting: whatever the former answer brought in goes, including the chains of an
      // "S". From "R" to "R" there is nothing to remove.
      if (repondu || ancien == "S") SupprimerSuites(GrCode);
      break;
    case 'S':
      if (repondu) SupprimerSuites(GrCode);
      break;
    default:
      break;
  }
  // Comes last, once rows have been added or removed, so that the numbers follow the tree as it
  // now stands. An order of 0, also read from a null, makes it do nothing.
  RenumeroterBloc(ordre);
}

}  // namespace kel
