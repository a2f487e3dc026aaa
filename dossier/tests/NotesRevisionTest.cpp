// Review notes on a real dossier, on each store (the Jet files and SQLite, or the run's MariaDB server in
// the program on the server): the cycle note of an exercise loaded and stored, the cycle's marks
// withdrawn by a save, the recipient's note, and the automatic synthesis of the notes a recipient receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/NotesRevision.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "ui/TAttente.h"

using namespace kel;

namespace {

class NotesRevision : public TDossierOuvertMagasinTest {
protected:
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }
  static void Cycles(const std::vector<std::pair<std::string, std::string>>& Liste) {
    for (const auto& [code, libelle] : Liste)
      Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('" + code + "', '" + libelle + "', FALSE)", "DB_C_COMPTA");
  }
  // A recipient's row for a category: the flags SUS, SUS_TER, PER, PER_TER, AUCUN as "10110", the cycles.
  static void Alimentation(const std::string& Dest, const std::string& Cat, const std::string& Drapeaux,
                           const std::string& CyclesRecus = "") {
    auto b = [&Drapeaux](int i) { return std::string(Drapeaux[static_cast<size_t>(i)] == '1' ? "TRUE" : "FALSE"); };
    Sql("INSERT INTO ALIMENTATION_DESTINATAIRE_NOTE (DN_CODE, CN_CODE, ADN_SUS, ADN_SUS_TER, ADN_PER, ADN_PER_TER, "
        "ADN_AUCUN, ADN_CYCLE) VALUES ('" + Dest + "', '" + Cat + "', " + b(0) + ", " + b(1) + ", " + b(2) + ", " + b(3) +
            ", " + b(4) + ", '" + CyclesRecus + "')",
        "DB_C_COMPTA");
  }
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Cycle) {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('" + Code + "', '" + Libelle + "')");
    Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, BAL_REV_NP1) VALUES ('" + Code + "', '" + Cycle + "', 'N', 'N')");
  }
  // An account note: its code, account, category, flags SUS PER REG as "100", exercise, date (SQL or NULL).
  static void Note(int Code, const std::string& Compte, const std::string& Cat, const std::string& Drapeaux,
                   const std::string& Texte, int Exercice = 0, const std::string& Date = "NULL") {
    auto b = [&Drapeaux](int i) { return std::string(Drapeaux[static_cast<size_t>(i)] == '1' ? "TRUE" : "FALSE"); };
    Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_CAT, NC_SUS, NC_PER, NC_REG, NC_EXE, NC_NOTE, NC_COL, NC_DATE) "
        "VALUES (" + std::to_string(Code) + ", '" + Compte + "', '" + Cat + "', " + b(0) + ", " + b(1) + ", " + b(2) + ", " +
        std::to_string(Exercice) + ", '" + Texte + "', 'JD', " + Date + ")");
  }
  // The paragraphs of a document, "**" before a bold one.
  static std::vector<std::string> Paragraphes(const TDocumentRTF& d) {
    std::vector<std::string> l;
    for (const TBlocRTF& b : d.Blocs) {
      std::string t = b.Paragraphe.TexteBrut();
      if (!b.Paragraphe.Segments.empty() && b.Paragraphe.Segments.front().Format.Gras) t = "**" + t;
      l.push_back(t);
    }
    return l;
  }
  static const char* Marques() {
    return "SELECT CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1 FROM CYCLE_VAL_SURV ORDER BY CYC_CODE";
  }
};

TEST(NotesRevisionRegles, ColonnesEntreesEnTetesEtPositions) {
  EXPECT_EQ(ColonneNoteCycle(0), "NOTE_CYCLE_N");
  EXPECT_EQ(ColonneNoteCycle(10), "NOTE_CYCLE_NP1");
  EXPECT_EQ(ColonneNoteCycle(3), "NOTE_CYCLE_N3");
  EXPECT_EQ(ColonneNoteDestinataire(0), "DN_N");
  EXPECT_EQ(ColonneNoteDestinataire(10), "DN_NP1");
  EXPECT_EQ(ColonneNoteDestinataire(9), "DN_NM9");
  EXPECT_EQ((std::vector<int>{ExerciceDeLEntree(0), ExerciceDeLEntree(1), ExerciceDeLEntree(2), ExerciceDeLEntree(10)}),
            (std::vector<int>{0, 10, 1, 9}));
  EXPECT_FALSE(ExerciceNoteModifiable(1));
  struct Cas {
    bool Sus, Per, Reg;
    int Position;
    const char* Statut;
  };
  for (const Cas& c : {Cas{false, false, false, 5, " / Aucun statut"}, Cas{false, true, false, 2, " / Note permanente (reconduite sur N+1)"},
                       Cas{false, true, true, 1, " / Note permanente"}, Cas{true, false, false, 3, " / Point en suspens"},
                       Cas{true, false, true, 4, " / Point en suspens terminé"}, Cas{true, true, false, 2, ""}}) {
    EXPECT_EQ(PositionNote(false, c.Sus, c.Per, c.Reg), c.Position);
    EXPECT_EQ(PositionNote(true, c.Sus, c.Per, c.Reg), c.Position + 5);
    EXPECT_EQ(EnteteNote("Fiscal", false, false, c.Sus, c.Per, c.Reg, "JD", 0), std::string("Fiscal") + c.Statut);
  }
  EXPECT_EQ(EnteteNote("", true, true, false, false, false, "JD", 45473), "Note de calcul / Aucun statut / JD le 30/06/2024");
  EXPECT_EQ(EnteteNote("", true, false, false, false, false, "JD", 0), "Note de compte / Aucun statut");
  // Each status reaches a recipient only through its own flag.
  const TAlimentationDestinataire susTer{false, true, false, false, false, ""};
  EXPECT_TRUE(NoteRetenue(susTer, true, false, true));
  EXPECT_FALSE(NoteRetenue(susTer, true, false, false));
  EXPECT_FALSE(NoteRetenue(susTer, false, false, false));
  EXPECT_TRUE(NoteRetenue({false, false, false, false, true, ""}, false, false, false));
  EXPECT_TRUE(NoteRetenue({false, false, false, true, false, ""}, false, true, true));
}

TEST_P(NotesRevision, NoteDeCycleChargeeEtEnregistree) {
  TKELTable& notes = *Compta().TableNOTES_CYCLE();
  // A cycle without row: an empty note, and a row made at the first save.
  EXPECT_EQ(ChargerNoteCycle(0, "A", notes), "");
  EnregistrerNoteCycle(0, "A", "{\\rtf1 Note N}", true, notes, false, Compta().TableCYCLE_VAL_SURV());
  EXPECT_EQ(Lignes("SELECT CYC_CODE, NOTE_CYCLE_N FROM NOTES_CYCLE"), std::vector<std::string>{"A|{\\rtf1 Note N}"});
  // A second save on the dossier that holds it changes the row; N+1 has its own column.
  EnregistrerNoteCycle(0, "A", "{\\rtf1 Autre}", true, notes, false, nullptr);
  EnregistrerNoteCycle(10, "A", "{\\rtf1 Suivant}", true, notes, false, nullptr);
  // A document without visible text is stored empty; a past exercise is never written.
  EnregistrerNoteCycle(0, "B", "{\\rtf1 }", false, notes, false, nullptr);
  EnregistrerNoteCycle(3, "A", "{\\rtf1 Passe}", true, notes, false, nullptr);
  EXPECT_EQ(Lignes("SELECT CYC_CODE, NOTE_CYCLE_N, NOTE_CYCLE_NP1, NOTE_CYCLE_N3 FROM NOTES_CYCLE ORDER BY CYC_CODE"),
            (std::vector<std::string>{"A|{\\rtf1 Autre}|{\\rtf1 Suivant}|", "B|||"}));
  Sql("UPDATE NOTES_CYCLE SET NOTE_CYCLE_N2 = '{\\rtf1 a\r\nb}' WHERE CYC_CODE = 'A'");
  KELBdd::RafraichirTables({&notes});
  EXPECT_EQ(ChargerNoteCycle(2, "A", notes), "{\\rtf1 a\rb}");
  EXPECT_EQ(ChargerNoteCycle(10, "A", notes), "{\\rtf1 Suivant}");
}

TEST_P(NotesRevision, ErreurDeChargementJournaliseeEnFrancais) {
  TKELTable& notes = *Compta().TableNOTES_CYCLE();
  try {
    ChargerNoteCycle(11, "A", notes);  // no such column
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE) VALUES ('A')");
    KELBdd::RafraichirTables({&notes});
    ChargerNoteCycle(11, "A", notes);
    FAIL() << "pas d'erreur";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Une erreur est survenue lors du chargement de la note du cycle A");
  }
}

// Without the supervision right both marks of the saved exercise go, and a row left without any mark goes
// too; with it, only the supervision mark goes.
TEST_P(NotesRevision, EnregistrerRetireLesMarquesDuCycle) {
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1) "
      "VALUES ('A', 'REV', NULL, NULL, NULL)");
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1) "
      "VALUES ('B', 'REV', 'SUP', 'REV1', 'SUP1')");
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1) "
      "VALUES ('C', 'REV', 'SUP', 'REV1', NULL)");
  TKELTable& notes = *Compta().TableNOTES_CYCLE();
  TKELTable* marques = Compta().TableCYCLE_VAL_SURV();
  EnregistrerNoteCycle(0, "A", "{\\rtf1 x}", true, notes, false, marques);
  EnregistrerNoteCycle(0, "B", "{\\rtf1 x}", true, notes, true, marques);
  EnregistrerNoteCycle(10, "C", "{\\rtf1 x}", true, notes, false, marques);
  EXPECT_EQ(Lignes(Marques()), (std::vector<std::string>{"B|REV||REV1|SUP1", "C|REV|SUP||"}));
  EnregistrerNoteCycle(10, "B", "{\\rtf1 x}", true, notes, true, marques);
  EnregistrerNoteCycle(0, "B", "{\\rtf1 x}", true, notes, false, marques);
  EXPECT_EQ(Lignes(Marques()), (std::vector<std::string>{"B|||REV1|", "C|REV|SUP||"}));
  EXPECT_FALSE(marques->Locate("CYC_CODE", {Variant(std::string("A"))}, {}));
}

TEST_P(NotesRevision, NoteDuDestinataire) {
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N, DN_NP1, DN_NM4) VALUES ('BQ', 'n', 'n+1', 'n-4')");
  EXPECT_EQ(LireNoteDestinataire("BQ", 0), "n");
  EXPECT_EQ(LireNoteDestinataire("BQ", 10), "n+1");
  EXPECT_EQ(LireNoteDestinataire("BQ", 4), "n-4");
  EXPECT_EQ(LireNoteDestinataire("B'Q", 0), "");
  // A stored note reaches its own column, a new recipient gets its row; a past exercise is never written.
  EnregistrerNoteDestinataire("BQ", 10, "{\\rtf1 \"suivant\" l'an}");
  EnregistrerNoteDestinataire("B'Q", 0, "{\\rtf1 n}");
  EnregistrerNoteDestinataire("BQ", 4, "autre");
  EXPECT_EQ(Lignes("SELECT DN_CODE, DN_N, DN_NP1, DN_NM4 FROM DESTINATAIRE_NOTE ORDER BY DN_CODE"),
            (std::vector<std::string>{"B'Q|{\\rtf1 n}||", "BQ|n|{\\rtf1 \"suivant\" l'an}|n-4"}));
}

TEST_P(NotesRevision, SyntheseAutomatique) {
  Cycles({{"A", "Trésorerie"}, {"B", "Achats"}, {"C", "Ventes"}, {"D", "Stocks"}});
  Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES ('FIS', 'Fiscal')", "DB_C_COMPTA");
  // The recipient receives the cycle notes of A and D, the notes without category of any status, and of
  // the category "FIS" only the settled points in suspense; category "SOC" it does not receive.
  Alimentation("BQ", "NC", "11111", "AD");
  Alimentation("BQ", "FIS", "01000");
  Alimentation("AUTRE", "NC", "11111", "ABCD");
  Compte("512000", "Banque", "A");
  Compte("401000", "Fournisseurs", "B");
  Compte("607000", "Achats", "B");
  Compte("411000", "Clients", "C");
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('A', '{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\i Rapprochement fait\\par}')");
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('B', '{\\rtf1 Non transmise\\par}')");
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('D', '{\\rtf1 \\par}')");
  Note(1, "512000", "", "000", "Relevé manquant");
  Note(2, "401000", "FIS", "101", "TVA régularisée", 0, "'2024-06-30 00:00:00'");
  Note(3, "401000", "FIS", "100", "TVA à voir");
  Note(4, "607000", "", "010", "Contrat annuel");
  Note(5, "411000", "SOC", "000", "Autre catégorie");
  Note(6, "411000", "", "000", "Exercice suivant", 10);
  Note(7, "999000", "", "000", "Hors balance");
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_CAT, NCC_SUS, NCC_PER, NCC_REG, NCC_EXE, NCC_TXT, NCC_FORMULE, "
      "NCC_COL, NCC_DATE) VALUES (1, '607000', '', FALSE, FALSE, FALSE, 0, 'Ratio', '1/0', 'JD', '2024-07-01 00:00:00')");
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_CAT, NCC_SUS, NCC_PER, NCC_REG, NCC_EXE, NCC_TXT, NCC_FORMULE, "
      "NCC_COL, NCC_DATE) VALUES (2, '607000', '', FALSE, FALSE, FALSE, 0, 'Somme', '2+3', 'JD', '2024-06-01 00:00:00')");

  TAttente attente;
  const TDocumentRTF d = SyntheseAutomatique("BQ", 0, true, &attente);
  EXPECT_EQ(Paragraphes(d), (std::vector<std::string>{
                           "**CYCLE A - Trésorerie", "", "Rapprochement fait",
                           "*** 512000 : Banque", "",
                           "**Note de compte / Aucun statut", "Relevé manquant", "",
                           "**CYCLE B - Achats", "", "*** 401000 : Fournisseurs", "",
                           "**Fiscal / Point en suspens terminé / JD le 30/06/2024", "TVA régularisée", "",
                           "*** 607000 : Achats", "", "**Note de compte / Note permanente (reconduite sur N+1)",
                           "Contrat annuel", "", "**Note de calcul / Aucun statut / JD le 01/07/2024", "Ratio\t#CALCUL", "",
                           "**Note de calcul / Aucun statut / JD le 01/06/2024", "Somme\t5,00", ""}))
      << "* : " << d.TexteVisible();
  // The cycle note keeps its formatting.
  EXPECT_TRUE(d.Blocs[2].Paragraphe.Segments.at(0).Format.Italique);
  EXPECT_EQ(attente.ValeurMax(), 5);
  EXPECT_EQ(attente.Position(), 5);
  EXPECT_EQ(attente.Texte(), "Chargement des notes de synthèse automatique du cycle D...");
  // The next exercise has its own notes; a recipient without settings gets nothing.
  EXPECT_EQ(Paragraphes(SyntheseAutomatique("BQ", 10, false)),
            (std::vector<std::string>{"**CYCLE C - Ventes", "", "*** 411000 : Clients", "", "**Note de compte / Aucun statut",
                                      "Exercice suivant", ""}));
  EXPECT_TRUE(SyntheseAutomatique("PERSONNE", 0, true).Blocs.empty());
}

KEL_INSTANCIER_MAGASINS(NotesRevision);

}  // namespace
