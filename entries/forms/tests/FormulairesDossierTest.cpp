// The entry forms' rules on a real dossier (firm "1", dossier "D1", exercise 2024, Jet files): the journal,
// dossier and firm settings cascade, the column lists of the grid entry, the questions before a stored line is
// changed, the label change and the deletion of a journal. Entries are written by plain SQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/ControleCompteSaisi.h"
#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/EcritureTypes.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/Journaux.h"
#include "entries/forms/ModifLibelle.h"
#include "entries/forms/ParamSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/TrfImputation.h"
#include "entries/forms/UtilsSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class TFormulaires : public TDossierOuvertTest {
protected:
  TFormulaires() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AC\", \"Achats\", 1)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Opérations\", 4)");
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  }
  ~TFormulaires() override { KelMessageDlg::DefinirDialogue(nullptr); }

  // The journal table on the journal Code.
  static TKELTable& Journal(const std::string& Code) {
    TKELTable& j = *Compta().TableJOURNAL();
    KELBdd::RafraichirTables({&j});
    EXPECT_TRUE(j.Locate("JNL_CODE", {Variant(Code)}, {})) << Code;
    return j;
  }
  // The dossier's first settings table holds one row.
  static void ParametreInitial(const std::string& Affectations) {
    if (Lignes("SELECT PAR_CODE FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
    Sql("UPDATE PARAMETRE SET " + Affectations);
  }
  // An entry of two lines in journal Jnl; the codes of its lines.
  static std::vector<int32_t> Ecriture(const std::string& Jnl, int32_t Annee, int32_t Mois, const std::string& Libelle,
                                       bool Validee = false) {
    const int32_t ecr = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT, ECR_DATE_VAL) VALUES "
               "(%d, %d, \"E\", \"%s\", \"R\", FALSE, %s)",
               Annee, Mois, Jnl, Validee ? "DATESERIAL(2024, 1, 31)" : "NULL"),
        true);
    std::vector<int32_t> r;
    for (const char* compte : {"601000", "401000"})
      r.push_back(KELBdd::ExecuterSQLInsert(
          "DB_D_COMPTA",
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG) "
                 "VALUES (%d, 10, 0, \"%s\", \"%s\", 0, 0)",
                 ecr, compte, Libelle),
          true));
    return r;
  }
  static std::string Libelle(int32_t LeCode) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", LeCode, "LE_LIB");
  }

  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

// A journal "D" defers to the dossier, whose "C" defers to the firm; an empty deciding value is an error naming
// its column, never a default.
TEST_F(TFormulaires, ReglagesDuJournalDuDossierPuisDuCabinet) {
  struct {
    const char *Journal, *Dossier, *Cabinet;
    bool RazLib;
    char DupInt;
  } const cas[] = {
      {"D", "C", "O", true, 'O'},  {"D", "N", "O", false, 'N'}, {"O", "N", "N", true, 'O'},
      {"N", "O", "O", false, 'N'}, {"T", "N", "N", false, 'T'}, {"D", "T", "N", false, 'T'},
      {"D", "C", "T", false, 'T'},
  };
  for (const auto& c : cas) {
    Sql(Format("UPDATE JOURNAL SET JNL_RAZ_LIB = \"%s\", JNL_DUP_INT = \"%s\" WHERE JNL_CODE = \"AC\"", c.Journal, c.Journal));
    ParametreInitial(Format("PAR_RAZ_LIB = \"%s\", PAR_DUP_INT = \"%s\"", c.Dossier, c.Dossier));
    ParametreCabinet("CAB_RAZ_LIB", Variant(std::string(c.Cabinet)));
    ParametreCabinet("CAB_DUP_INT", Variant(std::string(c.Cabinet)));
    TKELTable& j = Journal("AC");
    const std::string nom = std::string(c.Journal) + c.Dossier + c.Cabinet;
    EXPECT_EQ(RazLibJournal(j), c.RazLib) << nom;
    EXPECT_EQ(DupIntJournal(j), c.DupInt) << nom;
  }
  const auto erreur = [](const auto& Appel) {
    try {
      Appel();
    } catch (const EGestion& e) {
      return std::string(e.what());
    }
    return std::string("aucune erreur");
  };
  Sql("UPDATE JOURNAL SET JNL_RAZ_LIB = \"D\" WHERE JNL_CODE = \"AC\"");
  ParametreInitial("PAR_RAZ_LIB = NULL");
  EXPECT_NE(erreur([] { RazLibJournal(Journal("AC")); }).find("PAR_RAZ_LIB"), std::string::npos);
  Sql("UPDATE JOURNAL SET JNL_RAZ_LIB = \"\" WHERE JNL_CODE = \"AC\"");
  EXPECT_NE(erreur([] { RazLibJournal(Journal("AC")); }).find("JNL_RAZ_LIB"), std::string::npos);
  ParametreInitial("PAR_RAZ_LIB = \"C\"");
  Sql("UPDATE JOURNAL SET JNL_RAZ_LIB = \"D\" WHERE JNL_CODE = \"AC\"");
  ParametreCabinet("CAB_RAZ_LIB", Variant(std::string()));
  EXPECT_NE(erreur([] { RazLibJournal(Journal("AC")); }).find("CAB_RAZ_LIB"), std::string::npos);
}

// The account search of a journal: its own letter, "D" the dossier's Boolean; empty means no search.
TEST_F(TFormulaires, RechercheDeCompteDuJournal) {
  const struct {
    const char* Journal;
    bool Dossier, Attendu;
  } cas[] = {{"O", false, true}, {"N", true, false}, {"", true, false}, {"D", true, true}, {"D", false, false}};
  for (const auto& c : cas) {
    Sql(Format("UPDATE JOURNAL SET JNL_RECH_CPT = \"%s\" WHERE JNL_CODE = \"AC\"", c.Journal));
    ParametreInitial(Format("PAR_RECH_CPT = %s", c.Dossier ? "TRUE" : "FALSE"));
    EXPECT_EQ(RechercheCompteJournal(Journal("AC")), c.Attendu) << c.Journal << c.Dossier;
  }
}

// The journal's own list, else the firm's of its nature, else the default; a purchase journal of a dossier that
// numbers invoices shows LE_FACTURE after LE_PIECE unless the journal says "N".
TEST_F(TFormulaires, ColonnesDuJournal) {
  std::string colonnes;
  bool facture = true;
  Parametre("PAR_NUM_FACT", Variant(std::string("N")));
  ColonnesSaisieJournal("OD", colonnes, &facture);
  EXPECT_EQ(colonnes, ColonnesSaisieParDefaut);
  EXPECT_FALSE(facture);
  Sql("UPDATE CABINET_PARAMETRE SET CAB_PAR_SAISIE4 = \"JNL_CODE;LE_JOUR;ECR_MOIS;ECR_ANNEE;LE_PIECE;CPT_CODE\"",
      "DB_C_COMPTA");
  ColonnesSaisieJournal("OD", colonnes);
  EXPECT_EQ(colonnes, "JNL_CODE;LE_JOUR;ECR_MOIS;ECR_ANNEE;LE_PIECE;CPT_CODE");
  Sql("UPDATE JOURNAL SET JNL_PAR_SAISIE = \"CPT_CODE;LE_PIECE;LE_LIB\" WHERE JNL_CODE = \"OD\"");
  ColonnesSaisieJournal("OD", colonnes);
  EXPECT_EQ(colonnes, "CPT_CODE;LE_PIECE;LE_LIB");
  ColonnesSaisieJournal("ZZ", colonnes);
  EXPECT_EQ(colonnes, "");

  Sql("UPDATE JOURNAL SET JNL_PAR_SAISIE = \"CPT_CODE;LE_PIECE;LE_FACTURE;LE_LIB\" WHERE JNL_CODE = \"AC\"");
  ColonnesSaisieJournal("AC", colonnes, &facture);
  EXPECT_EQ(colonnes, "CPT_CODE;LE_PIECE;LE_LIB");  // invoices not numbered: dropped
  Parametre("PAR_NUM_FACT", Variant(std::string("O")));
  Sql("UPDATE JOURNAL SET JNL_PAR_SAISIE = \"CPT_CODE;LE_PIECE;LE_LIB\", JNL_NUM_FACT = \"D\" WHERE JNL_CODE = \"AC\"");
  ColonnesSaisieJournal("AC", colonnes, &facture);
  EXPECT_EQ(colonnes, "CPT_CODE;LE_PIECE;LE_FACTURE;LE_LIB");
  EXPECT_TRUE(facture);
  Sql("UPDATE JOURNAL SET JNL_NUM_FACT = \"N\" WHERE JNL_CODE = \"AC\"");
  ColonnesSaisieJournal("AC", colonnes, &facture);
  EXPECT_EQ(colonnes, "CPT_CODE;LE_PIECE;LE_LIB");
  EXPECT_FALSE(facture);
}

// The settings window at journal level: mandatory columns stay, moves stop at the ends, the day and quantity
// columns are stored with their partners, and a list equal to the firm's is stored empty (it inherits).
TEST_F(TFormulaires, ParametrageDesColonnesDuJournal) {
  Parametre("PAR_NUM_FACT", Variant(std::string("N")));
  Sql("UPDATE CABINET_PARAMETRE SET CAB_PAR_SAISIE4 = \"JNL_CODE;LE_JOUR;ECR_MOIS;ECR_ANNEE;CPT_CODE;LE_LIB\"", "DB_C_COMPTA");
  TParamSaisie p;
  p.SetJnlCode(" OD ");
  p.Ouvrir();
  ASSERT_EQ(p.Utilises(), (std::vector<std::string>{"Code journal *", "Date *", "Numéro de compte *", "Libellé *"}));
  EXPECT_FALSE(p.Retirer(0));
  EXPECT_FALSE(p.Monter(0));
  EXPECT_FALSE(p.Descendre(3));
  EXPECT_TRUE(p.Descendre(0));
  EXPECT_EQ(p.TexteListe(), "LE_JOUR;ECR_MOIS;ECR_ANNEE;JNL_CODE;CPT_CODE;LE_LIB");
  const auto note = std::find(p.Disponibles().begin(), p.Disponibles().end(), "Note");
  ASSERT_NE(note, p.Disponibles().end());
  EXPECT_TRUE(p.Ajouter(static_cast<int>(note - p.Disponibles().begin())));
  p.Enregistrer();
  EXPECT_EQ(Lignes("SELECT JNL_PAR_SAISIE FROM JOURNAL WHERE JNL_CODE = \"OD\""),
            std::vector<std::string>{"LE_JOUR;ECR_MOIS;ECR_ANNEE;JNL_CODE;CPT_CODE;LE_LIB;LE_NOTE"});
  EXPECT_TRUE(p.Retirer(4));
  EXPECT_TRUE(p.Monter(1));
  p.Enregistrer();
  EXPECT_EQ(Lignes("SELECT IIF(JNL_PAR_SAISIE IS NULL, \"nul\", JNL_PAR_SAISIE) FROM JOURNAL WHERE JNL_CODE = \"OD\""),
            std::vector<std::string>{""});
  p.SetJnlCode("ZZ");
  EXPECT_THROW(p.Ouvrir(), EGestion);
}

// The questions come in their order and the first answer other than Yes stops them.
TEST_F(TFormulaires, QuestionsAvantModificationDUneLigne) {
  TLigneEcriture ligne;
  ligne.CPT_CODE = "FMARTIN";
  ligne.LE_RAPP = 1;
  ligne.LE_LET = "AA";
  ligne.LE_LET_PARTIEL = true;
  ligne.TVA_CODE = "N";
  ligne.LE_VAL_ECR = 3;
  EXPECT_TRUE(ConfirmerModifLigne(ligne, nullptr));
  ASSERT_EQ(Operateur->Messages.size(), 4u);
  EXPECT_NE(Operateur->Messages[0].find("rapprochée"), std::string::npos);
  EXPECT_NE(Operateur->Messages[1].find("lettrée partiellement !"), std::string::npos) << Operateur->Messages[1];
  EXPECT_NE(Operateur->Messages[2].find("code de TVA"), std::string::npos);
  EXPECT_EQ(Operateur->Messages[3], "ATTENTION : Cette ligne a été validée dans les réglements fournisseurs. Toute "
                                    "modification des montants peut en fausser le suivi ! Etes-vous sûr ?");
  Operateur->Messages.clear();
  Operateur->Reponses = {mrYes, mrNo};
  EXPECT_FALSE(ConfirmerSuppressionLigne(ligne, nullptr));
  EXPECT_EQ(Operateur->Messages.size(), 2u);
  Operateur->Messages.clear();
  EXPECT_TRUE(ConfirmerModifLigne(TLigneEcriture{}, nullptr));
  EXPECT_TRUE(Operateur->Messages.empty());
}

// The selected lines, or their whole entries, take the label as it was typed; a validated entry keeps its own.
TEST_F(TFormulaires, ModificationDuLibelle) {
  const std::vector<int32_t> a = Ecriture("OD", 2024, 3, "Ancien");
  const std::vector<int32_t> b = Ecriture("OD", 2024, 4, "Ancien");
  const std::vector<int32_t> validee = Ecriture("OD", 2024, 1, "Gardé", true);
  EXPECT_EQ(ModifierLibelleLignes({a[0]}, "L'achat \"n°1\"", false, false), 1);
  EXPECT_EQ(Libelle(a[0]), "L'achat \"n°1\"");
  EXPECT_EQ(Libelle(a[1]), "Ancien");
  EXPECT_EQ(ModifierLibelleLignes({b[1]}, "Entière", true, false), 1);
  EXPECT_EQ(Libelle(b[0]), "Entière");
  EXPECT_EQ(Libelle(b[1]), "Entière");
  // Several lines selected: those lines only, even when the whole entry was asked.
  EXPECT_EQ(ModifierLibelleLignes({a[1], validee[0]}, "Choisies", true, true), 1);
  EXPECT_EQ(Libelle(a[0]), "L'achat \"n°1\"");
  EXPECT_EQ(Libelle(a[1]), "Choisies");
  EXPECT_EQ(Libelle(validee[0]), "Gardé");
  EXPECT_FALSE(Operateur->Messages.empty());
}

// A label already used in the exercise by another entry.
TEST_F(TFormulaires, LibelleDejaUtilise) {
  const std::vector<int32_t> a = Ecriture("OD", 2024, 3, "Loyer mars");
  const int32_t ecr = std::stoi(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", a[0], "ECR_CODE"));
  EXPECT_TRUE(UtilsSaisie::LibelleExiste("Loyer mars", EncodeDate(2024, 6, 1), -1));
  EXPECT_FALSE(UtilsSaisie::LibelleExiste("Loyer mars", EncodeDate(2024, 6, 1), ecr));
  EXPECT_FALSE(UtilsSaisie::LibelleExiste("Loyer avril", EncodeDate(2024, 6, 1), -1));
  EXPECT_FALSE(UtilsSaisie::LibelleExiste("L'\"x", EncodeDate(2024, 6, 1), -1));
}

// The free fields that apply to a line: by the account's class letter, the journal's nature letter and the
// account's own flags; field 2 never without field 1.
TEST_F(TFormulaires, ChampsLibresApplicables) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  for (const auto& [compte, un, deux] : {std::tuple{"601000", "TRUE", "TRUE"}, std::tuple{"707000", "TRUE", "FALSE"},
                                         std::tuple{"512000", "TRUE", "TRUE"}, std::tuple{"CDUPONT", "TRUE", "TRUE"},
                                         std::tuple{"602000", "FALSE", "FALSE"}})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_CH_LIBRE1, CPT_CH_LIBRE2) VALUES "
               "(\"%s\", \"C\", \"O\", FALSE, \"G\", %s, %s)",
               compte, un, deux));
  if (Lignes("SELECT PS_CODE FROM PARAMETRE_SAISIE").empty()) Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE) VALUES (\"\")");
  struct {
    const char *Gestion1, *Types1, *Natures1, *Gestion2, *Types2, *Natures2, *Journal, *Compte;
    int32_t Numero;
    bool Attendu;
  } const cas[] = {
      {"O", "c", "A", "N", "", "", "AC", "601000", 1, true},   // case-insensitive class letters
      {"O", "C", "A", "N", "", "", "AC", "707000", 1, false},  // a product account
      {"O", "CP", "V", "N", "", "", "AC", "601000", 1, false}, // a sales field in a purchase journal
      {"O", "CP", "T", "N", "", "", "BQ", "707000", 1, true},
      {"O", "B", "A", "N", "", "", "BQ", "512000", 1, false},  // treasury only with "T"
      {"O", "B", "T", "N", "", "", "BQ", "512000", 1, true},
      {"O", "CPB", "T", "N", "", "", "OD", "CDUPONT", -1, false},  // a third party has no class letter
      {"O", "C", "T", "N", "", "", "OD", "602000", 1, false},      // the account's flag off
      {"O", "C", "T", "N", "C", "T", "OD", "601000", 2, false},    // field 2 off
      {"O", "P", "T", "O", "C", "T", "OD", "601000", 2, true},
      {"O", "P", "T", "O", "C", "T", "OD", "601000", 1, false},
      {"O", "P", "T", "O", "C", "T", "OD", "601000", -1, true},
      {"O", "C", "T", "O", "P", "T", "OD", "707000", -1, false},   // field 2's flag off on this account
      {"N", "C", "T", "O", "C", "T", "OD", "601000", 2, false},    // field 1 off: none
      {"O", "C", "T", "O", "C", "T", "OD", "601000", 3, false},
  };
  for (const auto& c : cas) {
    Sql(Format("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = \"%s\", PS_CHAMP_LIBRE1_TYPE_CPT = \"%s\", "
               "PS_CHAMP_LIBRE1_NAT_JNX = \"%s\", PS_CHAMP_LIBRE2_GESTION = \"%s\", PS_CHAMP_LIBRE2_TYPE_CPT = \"%s\", "
               "PS_CHAMP_LIBRE2_NAT_JNX = \"%s\"",
               c.Gestion1, c.Types1, c.Natures1, c.Gestion2, c.Types2, c.Natures2));
    Rafraichir(Compta().TablePARAMETRE_SAISIE());
    EXPECT_EQ(UtilsSaisie::GestionChampsLibre(c.Journal, c.Compte, c.Numero), c.Attendu)
        << c.Gestion1 << c.Types1 << c.Natures1 << " " << c.Gestion2 << c.Types2 << c.Natures2 << " " << c.Journal << " "
        << c.Compte << " " << c.Numero;
  }
}

// A journal with current-exercise entries stays; prior-exercise entries go to the chosen journal only once the
// deletion is confirmed; the revision journal setting and the banks that pointed at it are cleared.
TEST_F(TFormulaires, SuppressionDUnJournal) {
  Ecriture("AC", 2024, 3, "Courant");
  EXPECT_FALSE(SupprimerJournal(Journal("AC"), "AC", [](const auto&) { return std::string("OD"); }, [] { return true; }));
  EXPECT_EQ(Operateur->Messages.back(), "Il est impossible de supprimer ce journal car il contient des écritures !");

  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"Anciens\", 1)");
  Sql("INSERT INTO HISTO_ECRITURE (HE_ANNEE, HE_MOIS, JNL_CODE) VALUES (2022, 5, \"AN\")");
  Parametre("PAR_REV_JNL", Variant(std::string("AN")));
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, JNL_CODE) VALUES (1, \"1\", \"D1\", \"B\", \"AN\")",
      "DB_C_COMMUN");
  std::vector<TJournalCandidat> proposes;
  const auto choisir = [&proposes](const std::vector<TJournalCandidat>& Candidats) {
    proposes = Candidats;
    return std::string("OD");
  };
  const auto supprimer = [] {
    Compta().TableJOURNAL()->Delete();
    return true;
  };
  EXPECT_FALSE(SupprimerJournal(Journal("AN"), "AN", choisir, [] { return false; }));
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM HISTO_ECRITURE"), std::vector<std::string>{"AN"});
  ASSERT_EQ(proposes.size(), 2u);
  EXPECT_EQ(proposes[0].Code + proposes[1].Code, "ACOD");
  EXPECT_FALSE(SupprimerJournal(Journal("AN"), "AN", [](const auto&) { return std::string(); }, supprimer));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = \"AN\""), std::vector<std::string>{"1"});

  EXPECT_TRUE(SupprimerJournal(Journal("AN"), "AN", choisir, supprimer));
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM HISTO_ECRITURE"), std::vector<std::string>{"OD"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM JOURNAL WHERE JNL_CODE = \"AN\""), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT PAR_REV_JNL FROM PARAMETRE_COMPTA"), std::vector<std::string>{""});
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM BANQUE", "DB_C_COMMUN"), std::vector<std::string>{""});

  // No journal can take the prior-exercise entries: nothing is deleted.
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE <> \"OD\"");
  Sql("DELETE FROM ECRITURE");
  EXPECT_FALSE(SupprimerJournal(Journal("OD"), "OD", choisir, supprimer));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM JOURNAL"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT JNL_CODE FROM HISTO_ECRITURE"), std::vector<std::string>{"OD"});
}

class TEditCompte : public IEditCompteSaisi {
public:
  explicit TEditCompte(std::string T) : FTexte(std::move(T)) {}
  std::string Texte() const override { return FTexte; }
  void SetTexte(const std::string& T) override { FTexte = T; }
  void Focaliser() override {}

private:
  std::string FTexte;
};

// The checks come before any move and each refusal leaves every line where it was; a move keeps the former
// account.
TEST_F(TFormulaires, TransfertDImputation) {
  for (const char* compte : {"601000", "602000", "401000", "CDUPONT"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_ANA) VALUES (\"%s\", \"C\", "
               "\"O\", FALSE, \"%s\", \"N\")",
               compte, compte[0] == 'C' ? "C" : "G"));
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  const std::vector<int32_t> a = Ecriture("OD", 2024, 3, "A");
  const auto compte = [](int32_t Le) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", Le, "CPT_CODE") + "|" +
           KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", Le, "LE_CPT_TRF");
  };

  TTransfertImputation t;
  t.SetLstLeCode(std::vector<int32_t>(501, a[0]));
  TEditCompte cible(" 602000 ");
  EXPECT_EQ(t.Valider(cible, nullptr), TTransfertImputation::trTropDeLignes);
  EXPECT_EQ(Operateur->Messages.back(), "Impossible de transférer + de 500 lignes");
  TEditCompte vide("  ");
  t.SetLeCode(a[0]);
  EXPECT_EQ(t.Valider(vide, nullptr), TTransfertImputation::trRefuse);
  EXPECT_EQ(Operateur->Messages.back(), "Numéro de compte non renseigné !");
  EXPECT_EQ(compte(a[0]), "601000|");

  // A customer line split for VAT on receipts may not leave the customer side.
  Sql(Format("UPDATE LIGNE_ECRITURE SET CPT_CODE = \"CDUPONT\" WHERE LE_CODE = %d", a[1]));
  Sql(Format("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LE_CODE, LTE_CODE, LTE_MT) VALUES (%d, 1, 20)", a[1]));
  t.SetLeCode(a[1]);
  TEditCompte general("602000");
  EXPECT_EQ(t.Valider(general, nullptr), TTransfertImputation::trRefuse);
  EXPECT_EQ(Operateur->Messages.back(), "Impossible de transférer sans supprimer la TVA sur encaissement !");
  EXPECT_EQ(compte(a[1]), "CDUPONT|");

  t.SetLeCode(a[0]);
  EXPECT_EQ(t.Valider(cible, nullptr), TTransfertImputation::trTransfere);
  EXPECT_EQ(cible.Texte(), "602000");
  EXPECT_EQ(compte(a[0]), "602000|601000");
  EXPECT_EQ(t.LeCode(), -1);
}

// The VAT split window of a settlement, noting the lines it is asked for.
class TFenetresTVATransfert : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override { return Fenetre == fsRepartitionTVAEncaissement; }
  bool RepartirTVAReglement(IGenererEcriture*, int32_t, int32_t LeCode, TTypeTVAEncaissDecaiss, bool, bool) override {
    Lignes.push_back(LeCode);
    return true;
  }
  std::vector<int32_t> Lignes;
};

// A line dated on or before the definitive edition is refused with its message and stays; the other lines move
// and a receipt moved to a customer taxed on receipts gets its VAT split.
TEST_F(TFormulaires, TransfertDImputationLigneAvantEditionDefinitive) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  for (const char* compte : {"601000", "401000", "CMARTIN", "CDUPONT"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_ANA, CPT_TYPE_TVA) VALUES "
               "(\"%s\", \"C\", \"O\", FALSE, \"%s\", \"N\", \"%s\")",
               compte, compte[0] == 'C' ? "C" : "G", compte[0] == 'C' ? "E" : ""));
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  const int32_t ancienne = Ecriture("BQ", 2024, 3, "Mars")[1];
  const int32_t recente = Ecriture("BQ", 2024, 5, "Mai")[1];
  Sql(Format("UPDATE LIGNE_ECRITURE SET CPT_CODE = \"CMARTIN\" WHERE LE_CODE IN (%d, %d)", ancienne, recente));
  Parametre("PAR_ED_DEF", VarDate{EncodeDate(2024, 3, 31)});
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  auto fenetres = std::make_shared<TFenetresTVATransfert>();
  DefinirFenetresSaisie(fenetres);
  struct TSansFenetres {
    ~TSansFenetres() { DefinirFenetresSaisie(nullptr); }
  } sansFenetres;
  const auto compte = [](int32_t Le) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_CODE", Le, "CPT_CODE");
  };

  TTransfertImputation t;
  t.SetLstLeCode({ancienne, recente});
  TEditCompte cible("CDUPONT");
  EXPECT_EQ(t.Valider(cible, nullptr), TTransfertImputation::trTransfere);
  EXPECT_EQ(std::count(Operateur->Messages.begin(), Operateur->Messages.end(),
                       "La date de l'écriture ne peut être inférieure à la date d'édition définitive !"),
            1);
  EXPECT_EQ(compte(ancienne), "CMARTIN");
  EXPECT_EQ(compte(recente), "CDUPONT");
  EXPECT_EQ(fenetres->Lignes, std::vector<int32_t>{recente});
}

}  // namespace
}  // namespace kel
