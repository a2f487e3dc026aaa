// The revision guide's model (see GuideRevision.h).
#include "revision/guide/GuideRevision.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Checks that the follow-up links between guide questions lead to existing questions and never
// loop, and answers simple queries on generated guides. A check goes through Executer: Charger
// fills one list with all questions a link may reach and another with those to start from, then
// Examiner walks the links from each start and collects messages in FErreurs. The messages end up
// in one shared error window. The free functions at the end find a guide by its exercise end date
// and tell whether it exists or is finished.
std::string Colonnes() {
  std::string c = "CHA_CODE, QUE_CODE";
  for (const char* s : {"QUE_OSU", "QUE_NSU"})
    for (int i = 1; i <= 10; ++i) c += Format(", %s%d", s, i);
  return c;
}

std::string Texte(TKELQuery& q, const std::string& Nom) {
  return q.FieldByName(Nom).IsNull() ? std::string() : Trim(q.FieldByName(Nom).AsString());
}

// The question counts only together with a chapter: with an empty Chapitre the query covers the
// whole guide, whatever Question holds.
std::string Requete(const std::string& Chapitre, const std::string& Question) {
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string where;
  if (!Chapitre.empty()) where = " WHERE CHA_CODE = " + sql.Texte(Chapitre);
  if (!Chapitre.empty() && !Question.empty()) where += " AND QUE_CODE = " + sql.Texte(Question);
  return "SELECT " + Colonnes() + " FROM QUESTION" + where + " ORDER BY CHA_CODE, QUE_CODE";
}

int32_t NbLignes(const std::string& Base, const std::string& Sql) {
  int32_t n = 0;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql); !q->Eof(); q->Next()) ++n;
  return n;
}

}  // namespace

// Q is reset first, so after a false return it holds an empty record and not the former one. The
// first match in FListe wins, and Charger reads the personal guide before the standard one.
bool TListeEnregQuestion::Chercher(const std::string& Chapitre, const std::string& Question, TEnregQuestion& Q) const {
  Q = TEnregQuestion();
  for (const TEnregQuestion& e : FListe)
    if (e.Cha_Code == Chapitre && e.Que_Code == Question) {
      Q = e;
      return true;
    }
  return false;
}

bool TListeEnregQuestion::Existe(const std::string& Chapitre, const std::string& Question) const {
  TEnregQuestion q;
  return Chercher(Chapitre, Question, q);
}

// Created on the first call and never deleted, so the reference stays valid until the program
// ends. All checks share this window, hence the emptying of its list before each use.
TFormIntErreurs& FormIntErreursGuide() {
  static TFormIntErreurs* const fenetre = new TFormIntErreurs;
  return *fenetre;
}

TControleEnchainement::TControleEnchainement()
    : AttenteCharger(std::make_unique<TAttente>("AttenteCharger")), AttenteControler(std::make_unique<TAttente>("AttenteControler")) {
  FormIntErreursGuide().Liste().Vider();
}

// Defined here because destroying the unique_ptr members needs the full TAttente type, which this
// file includes.
TControleEnchainement::~TControleEnchainement() = default;

// LstTouteQuestion takes the whole chapter, or all chapters, even when a single question is
// checked: its follow-ups have to be found there. LstCtrlQuestion holds the starting points.
void TControleEnchainement::Charger() {
  const std::string toute = Requete(Chapitre, std::string());
  const std::string ctrl = Requete(Chapitre, Question);
  const bool uneQuestion = !Chapitre.empty() && !Question.empty();
  AttenteCharger->SetTexte("Chargement des questions en cours...");
  AttenteCharger->SetValeurMax(NbLignes("DB_C_GRVR", ctrl) + NbLignes("DB_C_GRPERS", ctrl));
  AttenteCharger->SetPosition(0);
  const auto lire = [this](const std::string& Base, const std::string& Sql, bool Toute, bool Ctrl) {
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, Sql); !q->Eof(); q->Next()) {
      TEnregQuestion e;
      e.Cha_Code = Texte(*q, "CHA_CODE");
      e.Que_Code = Texte(*q, "QUE_CODE");
      for (int i = 0; i < 10; ++i) {
        e.Que_Osu[i] = Texte(*q, Format("QUE_OSU%d", i + 1));
        e.Que_Nsu[i] = Texte(*q, Format("QUE_NSU%d", i + 1));
      }
      if (Toute) LstTouteQuestion.Ajouter(e);
      if (Ctrl) LstCtrlQuestion.Ajouter(e);
      AttenteCharger->SetPosition(AttenteCharger->Position() + 1);
    }
  };
  // Without a single question to check, the same rows serve both lists and one pass is enough.
  // Otherwise a second pass reads the chosen question alone into LstCtrlQuestion.
  for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) lire(base, toute, true, !uneQuestion);
  if (uneQuestion)
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"}) lire(base, ctrl, false, true);
}

// Chemin is the path from the starting question to Code, Code included, and comes back unchanged.
// An unknown question returns at once, so a missing follow-up is reported by the question that
// names it and goes no further.
void TControleEnchainement::Examiner(const std::string& Chap, const std::string& Code, std::vector<std::string>& Chemin) {
  TEnregQuestion q;
  if (!LstTouteQuestion.Chercher(Chap, Code, q)) return;
  std::vector<std::string> suites;
  // Both chains are gathered and empty columns skipped, so a code placed after a gap is checked
  // too, whereas AjouterSuites stops at the first empty column.
  for (const auto* chaine : {&q.Que_Osu, &q.Que_Nsu})
    for (const std::string& s : *chaine)
      if (!s.empty()) suites.push_back(s);
  for (const std::string& s : suites) {
    if (!LstTouteQuestion.Existe(Chap, s))
      FErreurs.push_back(Format("Chapitre: %s. Question: %s. La question suite %s n'existe pas.", Chap, Code, s));
    // Looks at the current path, not at all questions seen: two branches leading to the same
    // question are no loop. With A leading to B and B back to A, the path {A, B} already holds A
    // and the message shows "A -> B -> A".
    if (std::find(Chemin.begin(), Chemin.end(), s) == Chemin.end()) {
      Chemin.push_back(s);
      Examiner(Chap, s, Chemin);
      // Takes the follow-up off again so that its siblings start from the same path.
      Chemin.pop_back();
    } else {
      FErreurs.push_back("Il y a une boucle dans l'enchaînement des questions suivantes :");
      std::string ligne = "Chapitre: " + Chap;
      for (const std::string& c : Chemin) ligne += " -> " + c;
      FErreurs.push_back(ligne + " -> " + s);
    }
  }
}

bool TControleEnchainement::Executer() {
  TFormIntErreurs& fenetre = FormIntErreursGuide();
  // The printed list keeps the plain title; a chapter shows in the window's caption only.
  fenetre.TitreImpression = "Contrôle de l'enchaînement des questions.";
  fenetre.Caption = Chapitre.empty() ? fenetre.TitreImpression
                                     : Format("Chapitre %s. Contrôle de l'enchaînement des questions.", Chapitre);
  // Everything left by a former run is cleared, so one object can run several checks.
  fenetre.Liste().Vider();
  FErreurs.clear();
  LstTouteQuestion.TousSupprimer();
  LstCtrlQuestion.TousSupprimer();
  // Loading has to come first: the control looks follow-ups up in LstTouteQuestion and takes its
  // starting points from LstCtrlQuestion.
  AttenteCharger->SurTraitement = [this](TAttente*) { Charger(); };
  AttenteCharger->Executer();
  AttenteControler->SurTraitement = [this](TAttente*) {
    AttenteControler->SetTexte("Contrôle en cours...");
    AttenteControler->SetValeurMax(static_cast<int>(LstCtrlQuestion.Nombre()));
    for (std::size_t i = 0; i < LstCtrlQuestion.Nombre(); ++i) {
      const TEnregQuestion q = LstCtrlQuestion.Lire(i);
      AttenteControler->SetTexte("Contrôle de " + q.Cha_Code + q.Que_Code);
      AttenteControler->SetPosition(static_cast<int>(i));
      // The path starts with the question itself; otherwise a link straight back to it would be
      // seen one turn late.
      std::vector<std::string> chemin{q.Que_Code};
      Examiner(q.Cha_Code, q.Que_Code, chemin);
    }
  };
  AttenteControler->Executer();
  const bool resultat = FErreurs.empty();
  // A clean result opens the window only if a report was asked for; errors show it in either case.
  if (resultat && !AfficherRapport) return true;
  for (const std::string& e : FErreurs) fenetre.Liste().Ajouter(e);
  if (resultat) fenetre.Liste().Ajouter("Le contrôle n'a décelé aucune anomalie.");
  fenetre.AfficherModal();
  return resultat;
}

bool ControlerEnchainementQuestions(const std::string& Chapitre, const std::string& Question, bool AfficherRapport) {
  TControleEnchainement c;
  c.Chapitre = Chapitre;
  c.Question = Question;
  c.AfficherRapport = AfficherRapport;
  return c.Executer();
}

// Takes off at most one of each character, in this order, from the end: "abc\r\n" gives "abc",
// while "abc\n\n" keeps one "\n". Line ends inside the text stay.
std::string SupprimerFinDeLigne(std::string Texte) {
  for (char c : {'\0', '\n', '\r'})
    if (!Texte.empty() && Texte.back() == c) Texte.pop_back();
  return Texte;
}

// Gives -1 when no generation has that end date, which Generer takes as the signal to create one.
int32_t CodeGenerationGuide(TDateTime DateFin) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT GEN_CODE FROM GENERATION WHERE GEN_DATE = " + KELValSQLJet::Instance().LaDate(DateFin));
  return q->Eof() || q->FieldByName("GEN_CODE").IsNull() ? -1 : q->FieldByName("GEN_CODE").AsInteger();
}

bool GuideRevisionGenere() { return CodeGenerationGuide(FinExercice()) > 0; }

int32_t CodeGenerationGuideNMoins(int i) { return CodeGenerationGuide(FinExerciceNMoins(i)); }

// Exercice 0 is the current exercise and 1 to 9 the earlier ones; another number searches for date
// 0. Without a generation the guide is not finished. With one, it is finished when no row is left
// at visa R, which also holds for a guide without rows.
bool GuideRevisionTermine(int Exercice) {
  const TDateTime fin = Exercice == 0 ? FinExercice() : Exercice >= 1 && Exercice <= 9 ? FinExerciceNMoins(Exercice) : 0;
  const int32_t code = CodeGenerationGuide(fin);
  if (code < 0) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT COUNT(*) AS N FROM GUIDE_REVISION WHERE GEN_CODE = %d AND GR_VISA = 'R'", code));
  return q->Eof() || q->FieldByName("N").AsInteger() == 0;
}

// Takes the first character on each side of the first bar: "AB|CD" gives 'A' and 'C'. With no bar
// or an empty side, as in "A|", both stay '\0', so a caller never gets half a pair.
void LireCoupleCaracteres(const std::string& Texte, char& C1, char& C2) {
  C1 = C2 = '\0';
  if (Trim(Texte).empty()) return;
  const std::string::size_type barre = Texte.find('|');
  if (barre == std::string::npos) return;
  const std::string a = Texte.substr(0, barre), b = Texte.substr(barre + 1);
  if (a.empty() || b.empty()) return;
  C1 = a[0];
  C2 = b[0];
}

}  // namespace kel
