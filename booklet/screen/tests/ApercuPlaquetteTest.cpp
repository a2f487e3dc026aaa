// What the booklet preview asks the screen: page numbers from the selection rows, a stamp chosen on a
// document (read back from the selection table), and the booklet's own dynamic fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

V Pages(const std::vector<TPaginationDocument>& P) {
  V r;
  for (const TPaginationDocument& p : P) r.push_back(std::to_string(p.PagesAvant) + "+" + std::to_string(p.Pages));
  return r;
}

TEST(PaginationPlaquette, NumerotationDesDocuments) {
  // Continued, forced count, without number (the next restarts at 1), first page forced, not printed.
  const std::vector<TPageSelection> docs = {
      {-1, -1, true, 3}, {-1, 2, true, 5}, {0, -1, true, 1}, {-1, -1, true, 2}, {10, -1, true, 1}, {-1, 0, false, 4},
      {-1, -1, true, 1}};
  EXPECT_EQ(Pages(CalculerPagination(docs, false)), (V{"0+3", "3+2", "-10000+1", "1+2", "9+1", "10+0", "10+1"}));
  // Only printed documents paginated: the one left out counts nothing, even its real pages.
  std::vector<TPageSelection> nonImprime = docs;
  nonImprime[1].Imprime = false;
  EXPECT_EQ(Pages(CalculerPagination(nonImprime, true)), (V{"0+3", "0+0", "-10000+1", "1+2", "9+1", "0+0", "10+1"}));
}

// The link add-in's opening macro of a booklet's spreadsheet: an empty value as two double quotes, and never
// the password.
TEST(MacroOuvrirClasseurPlaquette, Texte) {
  EXPECT_EQ(MacroOuvrirClasseurPlaquette("1", "D1", "ADM", "/tmp/DB_TEMP.db"), "Ouvrir;1;D1;ADM;\"\";/tmp/DB_TEMP.db");
  EXPECT_EQ(MacroOuvrirClasseurPlaquette("1", "D1", "", "t"), "Ouvrir;1;D1;\"\";\"\";t");
}

TEST(ChampsPlaquette, Valeurs) {
  TContexteChampsPlaquette c;
  c.TitreCourant = "Bilan";
  c.Millesime = "2024";
  c.Proratiser = true;
  c.NbMois = "12";
  c.Periodes = {{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)}, {EncodeDate(2023, 7, 1), EncodeDate(2023, 12, 31)}};
  c.StructureDetail = "(Numéro de compte);(Montant HT)";
  c.Tampons.Ajouter("#NA", "Non applicable");
  c.Sections[0] = "AEP";
  c.NiveauxAna = 2;
  c.Analytique = true;
  c.Mission = "Présentation";
  c.Regroupement = "GRP";
  c.Indice = "2";
  // The summary: the cover page is not counted; a state stamped "#NA", one not listed, a state with pages.
  c.Documents = {{"Page de garde", false, true, true, "", 1, 1, -1},
                 {"Actif", true, true, true, "#NA", -1, 0, 0},
                 {"Note", true, false, true, "", 2, 1, 0},
                 {"Passif", true, true, true, "", 3, 2, 1}};
  struct TCas {
    const char *Code, *Valeur;
  } cas[] = {
      {"TITRE", "Bilan"},
      {"N°P1", "Non applicable"},
      {"N°E1", "Actif"},
      {"N°P2", "3"},
      {"N°E2", "Passif"},
      {"N°P3", ""},
      {"N°Px", ""},
      {"CONTROLE_FAUX_1", ""},
      {"PRORATISE", "N.B. : variation relative proratisée sur 12 mois"},
      {"PRO_N", "1"},
      {"PRO_N1", "2"},
      {"PRO_N3", "1"},
      {"ANA_N1", "AEP"},
      {"ANA_LIB1", "AEP"},
      {"ANA_LIB2", "(*) TOUS"},
      {"ANA_LIB3", ""},
      {"CAB_NOM", ""},
      {"MISSION", "Présentation"},
      {"NB_PAGES_TOTAL", "3"},
      {"CODE_REGROUP", "GRP"},
      {"#", "2"},
      {"MILLESIME", "2024"},
      {"MILLESIME_M1", "2023"},
      {"MILLESIME_C", "4"},
      {"LIB_COL_2", "Montant HT"},
      {"LIB_COL_AB", "#REF"},
  };
  for (const TCas& k : cas) {
    std::string v = "?";
    EXPECT_TRUE(ValeurChampPlaquette(k.Code, c, v)) << k.Code;
    EXPECT_EQ(v, k.Valeur) << k.Code;
  }
  std::string v;
  EXPECT_FALSE(ValeurChampPlaquette("DOS_RS", c, v));
  // Only printed documents paginated: a summary entry not printed is skipped.
  c.SeulsImprimes = true;
  c.Documents[1].Imprime = false;
  ValeurChampPlaquette("N°E1", c, v);
  EXPECT_EQ(v, "Passif");
  c.ForcerPassage = true;
  ValeurChampPlaquette("CONTROLE_FAUX_1", c, v);
  EXPECT_EQ(v, "CONTROLE BLOQUANT !");
  ValeurChampPlaquette("CONTROLE_FAUX_2", c, v);
  EXPECT_EQ(v, "#");
  c.Proratiser = false;
  ValeurChampPlaquette("PRO_N1", c, v);
  EXPECT_EQ(v, "1");
  // No publisher setting on this machine: the suite's name.
  EXPECT_EQ(NomEditeurPlaquette(), "Praxova");
}

class TamponApercu : public TPlaquetteTest {};

TEST_P(TamponApercu, RetireEtRemet) {
  CreerTableEtatsSel();
  for (int i = 0; i < 3; ++i)
    SqlTemp(Format("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_ORDRE, TES_PAGE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE) "
                   "VALUES ('E%d', %d, -1, -1, TRUE, TRUE)", i, i));
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_TEMP", "TMP_ETATS_SEL", "PrimaryKey", true, mcComplet);
  bool imprime = true;
  EXPECT_TRUE(AppliquerTamponApercu(*t, 1, "#NS", imprime));
  EXPECT_FALSE(imprime);
  const auto rangs = [] {
    return Lignes("SELECT ETA_CODE, TAM_CODE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP");
  };
  EXPECT_EQ(rangs(), (V{"E0||-1|True|True", "E1|#NS|0|False|False", "E2||-1|True|True"}));
  // The pages that follow it close up.
  std::vector<TPageSelection> p = PagesSelection({0, 1, 2});
  for (TPageSelection& d : p) d.PagesReelles = 2;
  EXPECT_EQ(Pages(CalculerPagination(p, true)), (V{"0+2", "0+0", "2+2"}));
  // Another stamp changes nothing else; the stamp taken off puts the document back.
  EXPECT_FALSE(AppliquerTamponApercu(*t, 2, "VISA", imprime));
  EXPECT_TRUE(AppliquerTamponApercu(*t, 1, "", imprime));
  EXPECT_TRUE(imprime);
  EXPECT_EQ(rangs(), (V{"E0||-1|True|True", "E1||-1|True|True", "E2|VISA|-1|True|True"}));
  try {
    AppliquerTamponApercu(*t, 7, "#NA", imprime);
    ADD_FAILURE() << "no error";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Etat d'ordre n°7 non trouvé !");
  }
}

TEST(ControleApercu, EtatDuDocument) {
  // Cover page first: the documents from the second are the states; only those the controls run lists.
  const TStringList avecControle{"B"}, etats{"A", "B"};
  struct TCas {
    int32_t Numero;
    bool Offert;
    std::string Code;
  };
  for (const TCas& c : {TCas{0, false, ""}, TCas{1, false, "A"}, TCas{2, true, "B"}, TCas{3, false, ""}}) {
    std::string code;
    EXPECT_EQ(EtatAvecControleApercu(avecControle, etats, c.Numero, 1, code), c.Offert) << c.Numero;
    EXPECT_EQ(code, c.Code) << c.Numero;
  }
}

// Documents and comments personalised in the dossier's folder: where a comment is read, which documents offer
// their delivered version back, and taking it back (the dossier's copy deleted only when a delivered one exists).
class PersonnalisationApercu : public TPlaquetteTest {
protected:
  static void Ecrire(const std::string& Rep, const std::string& Nom) {
    std::filesystem::create_directories(Rep);
    std::ofstream(Rep + "/" + Nom) << Nom;
  }
  static bool Existe(const std::string& Rep, const std::string& Nom) { return std::filesystem::exists(Rep + "/" + Nom); }
};

TEST_P(PersonnalisationApercu, DocumentsEtCommentairesDuDossier) {
  const std::string dossier = RepDossierCompta(), etats = ParametrageCommun().RepEtat,
                    perso = DataModuleBDDPlaq().RepertoirePlaquettePerso(), sommaire = etats + "/Sommaire";
  Ecrire(dossier, "note.cmt");
  Ecrire(perso, "perso.cmt");
  Ecrire(sommaire, "garde.cmt");
  EXPECT_EQ(RepertoireCommentaire("/ailleurs", "note.cmt", sommaire + "/garde.vre"), "/ailleurs");
  EXPECT_EQ(RepertoireCommentaire("", "note.cmt", sommaire + "/garde.vre"), dossier);
  EXPECT_EQ(RepertoireCommentaire("", "perso.cmt", sommaire + "/garde.vre"), perso);
  EXPECT_EQ(RepertoireCommentaire("", "garde.cmt", sommaire + "/garde.vre"), sommaire);
  EXPECT_TRUE(MemeRepertoire(dossier + "/", dossier));
  EXPECT_FALSE(MemeRepertoire(dossier, etats));

  // Offered: a spreadsheet or text document of the dossier's folder delivered under the same name.
  for (const char* n : {"classeur.xlsx", "lettre.docx", "bilan.vre", "seul.xlsx"}) Ecrire(dossier, n);
  for (const char* n : {"classeur.xlsx", "bilan.vre"}) Ecrire(etats, n);
  Ecrire(perso, "lettre.docx");
  Ecrire(etats, "livre.xlsx");
  V offerts;
  for (const std::string& c : {dossier + "/classeur.xlsx", dossier + "/lettre.docx", dossier + "/bilan.vre",
                               dossier + "/seul.xlsx", etats + "/livre.xlsx"})
    offerts.push_back(std::to_string(DocumentPersonnaliseDossier(c)));
  EXPECT_EQ(offerts, (V{"1", "1", "0", "0", "0"}));

  // Taken back: the delivered file, the copy gone; a document kept elsewhere refused, nothing deleted.
  EXPECT_EQ(ReprendreDocumentOrigine(dossier + "/classeur.xlsx", "2024"), etats + "/classeur.xlsx");
  EXPECT_FALSE(Existe(dossier, "classeur.xlsx"));
  try {
    ReprendreDocumentOrigine(etats + "/livre.xlsx", "2024");
    ADD_FAILURE() << "accepted";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Fichier \"" + etats + "/livre.xlsx\" non présent dans le répertoire du dossier !");
  }
  EXPECT_TRUE(Existe(etats, "livre.xlsx"));

  // A comment: back to the folder of the document's source; without a delivered one, the copy stays.
  Ecrire(dossier, "garde.cmt");
  EXPECT_EQ(ReprendreCommentaireOrigine(dossier, "garde.cmt", sommaire + "/garde.vre"), sommaire);
  EXPECT_FALSE(Existe(dossier, "garde.cmt"));
  EXPECT_EQ(ReprendreCommentaireOrigine(dossier, "note.cmt", sommaire + "/garde.vre"), dossier);
  EXPECT_TRUE(Existe(dossier, "note.cmt"));
}

// A comment edited from the preview: a delivered one is copied into the dossier's folder first (a copy already
// there is edited, not replaced, and not deleted when the edit is left), one kept elsewhere is edited where it is.
TEST_P(PersonnalisationApercu, CommentaireCopieAvantModification) {
  const std::string dossier = RepDossierCompta(), etats = ParametrageCommun().RepEtat,
                    perso = DataModuleBDDPlaq().RepertoirePlaquettePerso(), sommaire = etats + "/Sommaire",
                    annee = etats + "/2024", ailleurs = etats + "/../ailleurs";
  const std::string personnalise = "Si vous enregistrez le document, il sera personnalisé pour le dossier en cours.";
  struct TCas {
    std::string Rep, Fichier, Message;
    bool Copie;
  };
  Ecrire(dossier, "deja.cmt");
  std::ofstream(dossier + "/deja.cmt") << "du dossier";
  const std::vector<TCas> cas = {{etats, "a.cmt", personnalise, true},         {sommaire, "b.cmt", personnalise, true},
                                 {perso, "c.cmt", personnalise, true},         {annee, "d.cmt", personnalise, true},
                                 {etats, "deja.cmt", personnalise, false},     {dossier + "/", "e.cmt", "", false},
                                 {ailleurs, "f.cmt", "Modification du document \"" + ailleurs + "/f.cmt\".", false}};
  for (const TCas& c : cas) {
    Ecrire(c.Rep, c.Fichier);
    std::string rep = c.Rep;
    bool copie = !c.Copie;
    EXPECT_EQ(PreparerModifCommentaire(rep, c.Fichier, "2024", copie), c.Message) << c.Fichier;
    EXPECT_EQ(copie, c.Copie) << c.Fichier;
    EXPECT_EQ(MemeRepertoire(rep, dossier), c.Message != cas.back().Message) << c.Fichier << " " << rep;
    EXPECT_TRUE(Existe(c.Rep, c.Fichier)) << c.Fichier;
  }
  // The copy has the delivered text; the one already there kept its own.
  const auto texte = [](const std::string& Chemin) {
    std::ifstream f(Chemin);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  EXPECT_EQ(texte(dossier + "/d.cmt"), "d.cmt");
  EXPECT_EQ(texte(dossier + "/deja.cmt"), "du dossier");
  // Left without saving: the copy goes and the delivered folder is read again, the form year's included.
  for (const auto& [fichier, source, attendu] :
       {std::tuple<std::string, std::string, std::string>{"a.cmt", etats + "/actif.vre", etats},
        {"b.cmt", sommaire + "/garde.vre", sommaire}, {"c.cmt", etats + "/actif.vre", perso},
        {"d.cmt", etats + "/actif.vre", annee}}) {
    std::string rep = dossier;
    AbandonnerCopieCommentaire(rep, fichier, source, "2024");
    EXPECT_EQ(rep, attendu) << fichier;
    EXPECT_FALSE(Existe(dossier, fichier)) << fichier;
    EXPECT_TRUE(Existe(attendu, fichier)) << fichier;
  }
}

KEL_INSTANCIER_MAGASINS(TamponApercu);
KEL_INSTANCIER_MAGASINS(PersonnalisationApercu);

}  // namespace
}  // namespace kel
