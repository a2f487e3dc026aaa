// The third parties and dossiers import on a real installation (firm "1", dossier "D1" open): third parties
// with their banks and accounts, a second import of the same file, bank details only, dossier mode with its
// right, the failing lines, and the import window's logic.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/FichierIN.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/PagesCode.h"
#include "integration/U_ImportTiers.h"
#include "integration/interchange/tests/ImportationTestOutils.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

// A line of NbChamps fields separated by ";", the given ones set (1-based), the others empty.
std::string Ligne(const std::map<int, std::string>& Champs, int NbChamps = 71) {
  std::string l;
  for (int i = 1; i <= NbChamps; ++i) {
    if (i > 1) l += ';';
    const auto it = Champs.find(i);
    if (it != Champs.end()) l += it->second;
  }
  return l;
}

class ImportTiersTest : public TDossierOuvertTest {
 protected:
  struct TResultat {
    TListeErreurs Erreurs;     // the shared list
    TStringList LignesErreur;  // the importer's own list of failed lines
  };

  // Imports Contenu (program text, written in the OEM code page) as the batch run does, the file kept.
  TResultat Importer(const std::string& Contenu, bool Dossier = false, bool Banque = false, bool CreerComptes = true) {
    const std::string fichier = Ecrire("source/INTDOS.txt", pagescode::VersOEM(Contenu));
    TListeErreurs erreurs;
    TInterfImportTiersVELTA importation;
    importation.SetFichier(fichier);
    importation.SetRAZ(false);
    importation.SetErreurs(&erreurs);
    importation.SetDossier(Dossier);
    importation.SetBanque(Banque);
    importation.SetCreerComptes(CreerComptes);
    importation.Executer();
    return {erreurs, importation.ListeErreurs()};
  }

  // Grants or withdraws the right of dossier mode: the commons must know the function (no collaborator
  // checks no profile).
  static void AutoriserTDOS(bool Autoriser = true) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TDOS'", "DB_C_COMMUN");
    if (Autoriser) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TDOS')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }

  static std::string Texte(const TStringList& Lignes) {
    std::string t;
    for (const std::string& l : Lignes) t += l + "\n";
    return t;
  }
};

// A complete third party with a bank on the main line; its second bank comes on a "#B" line.
const std::string Dupont = Ligne({{1, "1"},
                                  {2, "D1"},
                                  {3, "Dupont Frères"},
                                  {4, "12 rue des Lilas"},
                                  {5, "Bât. B"},
                                  {6, "69001"},
                                  {7, "Lyon"},
                                  {15, "411dup-1"},
                                  {20, "55208131766522"},
                                  {21, "4711D"},
                                  {22, "Négoce"},
                                  {28, "0478000000"},
                                  {32, "FR42552081317"},
                                  {33, "30004"},
                                  {34, "00823"},
                                  {35, "00010123456"},
                                  {37, "BNP LYON"},
                                  {38, "Cheque"},
                                  {40, "contact@dupont.fr"},
                                  {48, "FR"},
                                  {50, "FR7630004008230001012345687"},
                                  {51, "BNPAFRPPXXX"},
                                  {66, "Jean"},
                                  {69, "15/03/2024 10:30:00"},
                                  {71, "C"}});
const std::string BanqueDupont = Ligne({{1, "#B"},
                                        {2, "10278"},
                                        {3, "07300"},
                                        {4, "00020123401"},
                                        {6, "Compte courant"},
                                        {7, "CIC LYON"},
                                        {9, "FR7610278073000002012340155"},
                                        {18, "01/02/2024"}},
                                       19);
// No name, no bank, a street without number, a supplier's account prefix, a payment mode not accepted.
const std::string SansNom = Ligne({{1, "1"}, {2, "D1"}, {4, "Lieu-dit Haut"}, {15, "401abc"}, {38, "X"}, {46, "F"}});

TEST_F(ImportTiersTest, TiersAvecComptesEtBanquesPuisReimportationSansDoublon) {
  const std::string fichier = "Cabinet;Dossier;Nom\r\n" + Dupont + "\r\n" + BanqueDupont + "\r\n" + SansNom + "\r\n";
  TResultat r = Importer(fichier);
  EXPECT_TRUE(r.LignesErreur.empty()) << Texte(r.LignesErreur);
  EXPECT_TRUE(r.Erreurs.EstVide()) << TexteListe(r.Erreurs);

  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_CATEG, CPT_LIB, CPT_LETTRABLE, CPT_JNL_CENTR FROM COMPTE WHERE CPT_CODE IN "
                   "('C411____1', 'F401___') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"C411____1|C|Dupont Frères|O|R", "F401___|F|Compte N°401abc|O|R"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TIER_RS, TIER_NUM_VOIE, TIER_NAT_VOIE, TIER_CPLT, TIER_POSTAL, TIER_BUREAU, "
                   "TIER_SIREN, TIER_NIC, TIER_APE, TIER_PROFESSION, TIER_TEL, TIER_CEE, TIER_REGL, TIER_ADR_EMAIL, "
                   "TIER_PAYS, TIER_PRENOM, TIER_TYPE_REL FROM TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"C411____1|Dupont Frères|12|rue des Lilas|Bât. B|69001|Lyon|552081317|66522|"
                                      "4711D|Négoce|0478000000|FR42552081317|C|contact@dupont.fr|FR|Jean|C",
                                      "F401___|Compte N°401abc||Lieu-dit Haut||||||||||||||"}));
  const std::vector<std::string> banques = Lignes(
      "SELECT B.BQE_CODE, B.BQE_LIB, B.BQE_DOM, B.BQE_ETAB, B.BQE_GUICHET, B.BQE_CPT, B.BQE_IBAN, B.BQE_SWIFT, "
      "B.BQE_DATE_RUM, T.BQE_CODE AS DEFAUT FROM BANQUE B INNER JOIN TIERS T ON B.TIER_CODE = T.TIER_CODE ORDER BY "
      "B.BQE_CODE");
  ASSERT_EQ(banques.size(), 2u);
  const std::string premiere = banques[0].substr(0, banques[0].find('|'));
  EXPECT_EQ(banques[0], premiere +
                            "|Banque 1 - C411____1|BNP LYON|30004|00823|00010123456|"
                            "FR7630004008230001012345687|BNPAFRPPXXX|15/03/2024 10:30:00|" +
                            premiere);
  EXPECT_NE(banques[1].find("|Compte courant|CIC LYON|10278|07300|00020123401|FR7610278073000002012340155||"
                            "01/02/2024|" +
                            premiere),
            std::string::npos)
      << banques[1];

  // Again, with a new name: the same rows are updated, no bank is doubled, the default bank stays.
  std::string renomme = fichier;
  renomme.replace(renomme.find("Dupont Frères"), std::string("Dupont Frères").size(), "Dupont SA");
  r = Importer(renomme);
  EXPECT_TRUE(r.LignesErreur.empty()) << Texte(r.LignesErreur);
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"Dupont SA", "Compte N°401abc"}));
  EXPECT_EQ(
      Lignes("SELECT B.BQE_CODE, T.BQE_CODE AS DEFAUT FROM BANQUE B INNER JOIN TIERS T ON B.TIER_CODE = T.TIER_CODE "
             "ORDER BY B.BQE_CODE"),
      (std::vector<std::string>{premiere + "|" + premiere,
                                banques[1].substr(0, banques[1].find('|')) + "|" + premiere}));
}

TEST(ImportTiersCompte, CodesDeCompteNormalises) {
  struct Cas {
    const char* Code;
    const char* Categorie;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{"411dup-1", "", "C411____1"}, Cas{"411dup-1", "G", "411____1"},
                       Cas{"411dup-1", "F", "F411____1"}, Cas{"4é 1.A_z", "", "C4_ 1.A__"}})
    EXPECT_EQ(TInterfImportTiersVELTA::NormaliserCompte(c.Code, c.Categorie), c.Attendu) << c.Code;
}

TEST_F(ImportTiersTest, BanqueIncompleteAvertitEtNeDoublePas) {
  // Only an IBAN (found again by it), only an establishment code (found again by the three codes).
  const std::string iban =
      Ligne({{1, "1"}, {2, "D1"}, {3, "Martin"}, {15, "411MAR"}, {50, "FR7612345678901234567890123"}});
  const std::string etab = Ligne({{1, "1"}, {2, "D1"}, {3, "Petit"}, {15, "411PET"}, {33, "30004"}});
  for (int passage = 0; passage < 2; ++passage) {
    const TResultat r = Importer(iban + "\r\n" + etab + "\r\n");
    EXPECT_EQ(r.Erreurs.Lignes(), (TStringList{"Le code établissement de la banque du tiers : C411MAR est incomplet",
                                               "Le code guichet de la banque du tiers : C411MAR est incomplet",
                                               "Le numéro de compte de la banque du tiers : C411MAR est incomplet",
                                               "Le code guichet de la banque du tiers : C411PET est incomplet",
                                               "Le numéro de compte de la banque du tiers : C411PET est incomplet"}));
  }
  EXPECT_EQ(Lignes("SELECT BQE_IBAN, BQE_ETAB, BQE_LIB FROM BANQUE ORDER BY BQE_CODE"),
            (std::vector<std::string>{"FR7612345678901234567890123||Banque 1 - C411MAR", "|30004|Banque 1 - C411PET"}));
}

TEST_F(ImportTiersTest, LigneBanqueSansProprietaireNEcritRien) {
  // Before any main line, and after a main line that failed: no bank anywhere, each bank line refused by its
  // number.
  const std::string sansCompte = Ligne({{1, "1"}, {2, "D1"}, {3, "Sans compte"}});
  const TResultat r = Importer(BanqueDupont + "\r\n" + sansCompte + "\r\n" + BanqueDupont + "\r\n");
  const std::string banque = "La banque FR7610278073000002012340155 n'est pas reprise : elle ne suit aucune ligne de tiers importée !";
  EXPECT_EQ(r.LignesErreur, (TStringList{"ligne 1: " + banque,
                                         "ligne 2: Il n'y a pas de N° de compte renseigné pour : 1D1 Sans compte",
                                         "ligne 3: " + banque}));
  EXPECT_TRUE(r.Erreurs.EstVide()) << TexteListe(r.Erreurs);
  EXPECT_TRUE(Lignes("SELECT BQE_CODE FROM BANQUE").empty());
  EXPECT_TRUE(Lignes("SELECT TIER_CODE FROM TIERS").empty());
}

// A lone CR inside a line of a CR LF file damages that line: it is refused whole under its number (not read
// as two lines, a third party cut short and a line of its tail), its bank line said refused, and the lines
// after keep their numbers. The third party imported before the damaged line gets no bank of it; a damaged bank
// line costs itself only, the owner's next bank line still goes to it.
TEST_F(ImportTiersTest, CRIsoleRefuseSaLigneEtSaBanque) {
  std::string abime = Dupont;
  abime.insert(abime.find("Lyon;") + 5, "\r");
  std::string banqueAbimee = BanqueDupont;
  banqueAbimee.insert(banqueAbimee.find("CIC") + 3, "\r");
  const std::string durand = Ligne({{1, "1"}, {2, "D1"}, {3, "Durand"}, {15, "411DUR"}});
  const TResultat r = Importer(SansNom + "\r\n" + abime + "\r\n" + BanqueDupont + "\r\n" + durand + "\r\n" +
                               banqueAbimee + "\r\n" + BanqueDupont + "\r\n");
  const std::string cr = "La ligne contient un retour chariot isolé (caractère CR) : elle est illisible et n'est pas "
                         "reprise.";
  EXPECT_EQ(r.LignesErreur, (TStringList{"ligne 2: " + cr,
                                         "ligne 3: La banque FR7610278073000002012340155 n'est pas reprise : elle ne suit "
                                         "aucune ligne de tiers importée !",
                                         "ligne 5: " + cr}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM TIERS ORDER BY CPT_CODE"), (std::vector<std::string>{"C411DUR", "F401___"}));
  EXPECT_EQ(Lignes("SELECT T.CPT_CODE, B.BQE_IBAN FROM BANQUE B INNER JOIN TIERS T ON B.TIER_CODE = T.TIER_CODE"),
            std::vector<std::string>{"C411DUR|FR7610278073000002012340155"});
}

// A file without a line end after its last line: that line is read when it holds as many fields as the fewest of
// the lines of its kind before it, and refused as cut (nothing of it written) when it holds fewer; a line ended is
// never cut.
TEST_F(ImportTiersTest, DerniereLigneSansFinDeLigne) {
  const std::string coupe = std::string("ligne 3: ") + MessageLigneCoupee;
  struct TCas {
    std::string Fichier;
    TStringList Erreurs;
    size_t Banques;
  };
  const std::string banqueCoupee = BanqueDupont.substr(0, BanqueDupont.find("CIC"));
  const std::vector<TCas> cas = {
      {Dupont + "\r\n" + BanqueDupont + "\r\n" + BanqueDupont, {}, 2},
      {Dupont + "\r\n" + BanqueDupont + "\r\n" + banqueCoupee, {coupe}, 2},
      {Dupont + "\r\n" + BanqueDupont + "\r\n" + banqueCoupee + "\r\n", {}, 2},
      {Dupont + "\r\n" + Dupont.substr(0, 40) + "\r\n" + Ligne({{1, "1"}, {2, "D1"}, {3, "Durand"}}).substr(0, 12),
       {"ligne 2: Il n'y a pas de N° de compte renseigné pour : 1D1 Dupont Frères", coupe}, 1},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Fichier.substr(c.Fichier.rfind('\n') + 1, 40));
    const TResultat r = Importer(c.Fichier);
    EXPECT_EQ(r.LignesErreur.size(), c.Erreurs.size()) << Texte(r.LignesErreur);
    for (const std::string& e : c.Erreurs)
      EXPECT_NE(std::find(r.LignesErreur.begin(), r.LignesErreur.end(), e), r.LignesErreur.end()) << Texte(r.LignesErreur);
    EXPECT_EQ(Lignes("SELECT BQE_CODE FROM BANQUE").size(), c.Banques);
    EXPECT_EQ(Lignes("SELECT CPT_CODE FROM TIERS"), std::vector<std::string>{"C411____1"});
    Sql("DELETE FROM BANQUE");
    Sql("DELETE FROM TIERS");
  }
}

TEST_F(ImportTiersTest, ModeBanqueGardeLeTiersExistantEtCreeLesAbsents) {
  Importer(Dupont + "\r\n");
  std::string change = Dupont;
  change.replace(change.find("Dupont Frères"), std::string("Dupont Frères").size(), "Autre nom");
  change.replace(change.find("30004;00823;00010123456"), 23, "11111;22222;33333333333");
  const std::string nouveau = Ligne({{1, "1"}, {2, "D1"}, {3, "Durand"}, {4, "3 place Bellecour"}, {15, "411DUR"}});
  const TResultat r = Importer(change + "\r\n" + nouveau + "\r\n", false, true);
  EXPECT_TRUE(r.LignesErreur.empty()) << Texte(r.LignesErreur);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TIER_RS, TIER_NUM_VOIE, TIER_NAT_VOIE FROM TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"C411____1|Dupont Frères|12|rue des Lilas", "C411DUR|Durand|3|place Bellecour"}));
  EXPECT_EQ(Lignes("SELECT BQE_ETAB FROM BANQUE ORDER BY BQE_CODE"), (std::vector<std::string>{"30004", "11111"}));
}

TEST_F(ImportTiersTest, LignesEnEchecCompteesEtSuivantesImportees) {
  struct Cas {
    std::map<int, std::string> Champs;
    const char* Erreur;
  };
  const std::vector<Cas> cas = {
      {{{1, "1"}, {2, "D1"}, {3, "Sans compte"}},
       "ligne 1: Il n'y a pas de N° de compte renseigné pour : 1D1 Sans compte"},
      {{{1, "1"}, {2, "D1"}, {3, "Date"}, {15, "411A"}, {69, "31/02/2024"}}, "ligne 1: "},
      {{{1, "1"}, {2, "D1"}, {3, "Date"}, {15, "411A"}, {9, "demain"}}, "ligne 1: "},
      {{{1, "1"}, {2, "D1"}, {3, "Entier"}, {15, "411A"}, {13, "douze"}}, "ligne 1: "},
  };
  const std::string suivante = Ligne({{1, "1"}, {2, "D1"}, {3, "Suivant"}, {15, "411SUI"}});
  for (const Cas& c : cas) {
    const TResultat r = Importer(Ligne(c.Champs) + "\r\n" + suivante + "\r\n");
    ASSERT_EQ(r.LignesErreur.size(), 1u) << c.Erreur << "\n" << Texte(r.LignesErreur);
    EXPECT_EQ(r.LignesErreur[0].rfind(c.Erreur, 0), 0u) << r.LignesErreur[0];
    EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS"), (std::vector<std::string>{"Suivant"})) << c.Erreur;
    Sql("DELETE FROM TIERS");
  }
  // Without account creation a line without account code is a third party like any other.
  EXPECT_TRUE(Importer(Ligne(cas[0].Champs) + "\r\n", false, false, false).LignesErreur.empty());
}

TEST_F(ImportTiersTest, FichierDansUnAutreCodePageOuTronqueNePlantePas) {
  // UTF-8 text read as OEM, stray control bytes, a line of two fields: read as they come, never a crash.
  const std::string brut = "1;D1;Soci\xC3\xA9t\xC3\xA9;\x01\x02;;;;;;;;;;;411UTF\r\n1;D1\r\n\xFF\xFE;\r\n";
  const std::string fichier = Ecrire("source/INTDOS.txt", brut);
  TListeErreurs erreurs;
  TInterfImportTiersVELTA importation;
  importation.SetFichier(fichier);
  importation.SetRAZ(false);
  importation.SetErreurs(&erreurs);
  importation.SetCreerComptes(true);
  importation.Executer();
  EXPECT_EQ(importation.ListeErreurs().size(), 2u) << Texte(importation.ListeErreurs());
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM TIERS"), (std::vector<std::string>{"C411UTF"}));
}

TEST_F(ImportTiersTest, ModeDossierDemandeLeDroitTDOS) {
  AutoriserTDOS(false);
  const std::string fichier = Ecrire("source/INTDOS.txt", Ligne({{1, "1"}, {2, "D1"}, {3, "Nouveau nom"}}));
  TListeErreurs erreurs;
  TInterfImportTiersVELTA importation;
  importation.SetFichier(fichier);
  importation.SetErreurs(&erreurs);
  importation.SetDossier(true);
  importation.Executer();
  EXPECT_EQ(erreurs.Lignes(),
            (TStringList{"Impossible de mettre à jour les dossiers, vous n'avez pas la fonction TDOS !"}));
  EXPECT_EQ(Lignes("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            (std::vector<std::string>{"Dossier Un"}));
  EXPECT_TRUE(std::filesystem::exists(fichier));
  EXPECT_FALSE(Lire(fichier).empty());
}

TEST_F(ImportTiersTest, ModeDossierEcritLesDossiersDuCabinetOuvertEtLeursBanques) {
  AutoriserTDOS();
  Sql("DELETE FROM PLAN_REFERENCE WHERE PR_CODE IN ('PCG', 'XYZ')", "DB_C_COMMUN");
  Sql("INSERT INTO PLAN_REFERENCE (PR_CODE, PR_LIB) VALUES ('PCG', 'Plan comptable')", "DB_C_COMMUN");
  Sql("DELETE FROM STATUT WHERE STA_CODE IN ('SARL', 'INCONNU')", "DB_C_COMMUN");
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB) VALUES ('SARL', 'SARL')", "DB_C_COMMUN");
  // D1 has no currency in the file (field 41): it keeps its own.
  const std::string d1 = Ligne({{1, "1"},
                                {2, "D1"},
                                {3, "Dossier Un modifié"},
                                {4, "5 bis avenue Foch"},
                                {8, "01/01/2025"},
                                {9, "31/12/2025"},
                                {15, "411D1"},
                                {23, "PCG"},
                                {24, ""},
                                {32, "FR42552081317"},
                                {33, "30004"},
                                {34, "00823"},
                                {35, "00010123456"},
                                {44, "SARL"},
                                {52, "BQ1"},
                                {59, "123456"},
                                {64, "O"}});
  const std::string d2 = Ligne({{1, "1"},
                                {2, "ANCIEN"},
                                {3, "Dossier Deux"},
                                {15, "411D2"},
                                {23, "XYZ"},
                                {41, "E"},
                                {44, "INCONNU"},
                                {47, "D2"},
                                {50, "FR7612345678901234567890123"}});
  const std::string autreCabinet = Ligne({{1, "2"}, {2, "D9"}, {3, "Autre cabinet"}, {15, "411D9"}, {23, "PCG"}});
  const std::string fichier = d1 + "\r\n" + d2 + "\r\n" + BanqueDupont + "\r\n" + autreCabinet + "\r\n";

  TResultat r = Importer(fichier, true);
  ASSERT_EQ(r.LignesErreur.size(), 1u) << Texte(r.LignesErreur);
  EXPECT_NE(r.LignesErreur[0].find("ligne 4: Le dossier \"D9\" du cabinet \"2\" ne peut être mis à jour"),
            std::string::npos)
      << r.LignesErreur[0];
  EXPECT_TRUE(
      ListeContient(r.Erreurs, "Le plan de référence du dossier : 1D2 est incorrecte et a été remplacer par BIC"))
      << TexteListe(r.Erreurs);
  EXPECT_TRUE(ListeContient(r.Erreurs, "Le code guichet de la banque du dossier : 1D2 est incomplet"))
      << TexteListe(r.Erreurs);

  EXPECT_EQ(
      Lignes("SELECT CAB_CODE, DOS_CODE, DOS_RS, DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_DEB_EX0, DOS_FIN_EX0, "
             "CPT_CODE, PR_CODE, DOS_IMP, DOS_CEE, STA_CODE, DOS_GRP_TYPE, DOS_MORALE, DOS_MON_EX0 FROM DOSSIER WHERE "
             "DOS_CODE IN ('D1', 'D2', 'D9', 'ANCIEN') ORDER BY CAB_CODE, DOS_CODE",
             "DB_C_COMMUN"),
      (std::vector<std::string>{
          "1|D1|Dossier Un modifié|5|bis avenue Foch|01/01/2025|31/12/2025|C411D1|PCG|S|42|SARL|R|True|E",
          "1|D2|Dossier Deux|||30/12/1899|30/12/1899|C411D2|BIC||||R|False|E"}));
  // Each dossier's first bank is its default one; the "#B" line went to D2 as the file's last dossier.
  const auto banques = [&] {
    std::map<std::string, std::string> defaut;
    for (const std::string& l : Lignes("SELECT BQE_CODE, DOS_CODE FROM DOSSIER", "DB_C_COMMUN"))
      defaut[l.substr(0, l.find('|'))] = l.substr(l.find('|') + 1);
    std::vector<std::string> lignes;
    for (const std::string& l :
         Lignes("SELECT BQE_CODE, DOS_CODE, BQE_ETAB, BQE_IBAN, JNL_CODE, BQE_EMETTEUR, "
                "BQE_LIB FROM BANQUE WHERE DOS_CODE IN ('D1', 'D2', 'D9', 'ANCIEN') ORDER BY BQE_CODE",
                "DB_C_COMMUN")) {
      const std::string code = l.substr(0, l.find('|'));
      const std::string reste = l.substr(l.find('|') + 1);
      lignes.push_back(reste + (defaut[code] == reste.substr(0, reste.find('|')) ? "|defaut" : "|"));
    }
    return lignes;
  };
  const std::vector<std::string> attendu = {"D1|30004||BQ1|123456|Banque 1 - C411D1|defaut",
                                            "D2||FR7612345678901234567890123|||Banque 1 - C411D2|defaut",
                                            "D2|10278|FR7610278073000002012340155|||Compte courant|"};
  EXPECT_EQ(banques(), attendu);
  // The open dossier's record follows its row.
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_RS, "Dossier Un modifié");

  r = Importer(fichier, true);
  EXPECT_EQ(banques(), attendu);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DOSSIER WHERE DOS_CODE IN ('D1', 'D2')", "DB_C_COMMUN"),
            (std::vector<std::string>{"2"}));
}

TEST_F(ImportTiersTest, CompteLongRetrouveTelQuIlEstStocke) {
  // The code column keeps 13 characters: a second import finds the account and the third party as stored.
  const std::string ligne =
      Ligne({{1, "1"}, {2, "D1"}, {3, "Long"}, {15, "411ABCDEFGHIJKLMNOP"}, {50, "FR7612345678901234567890123"}});
  for (int passage = 0; passage < 2; ++passage) {
    const TResultat r = Importer(ligne + "\r\n");
    EXPECT_TRUE(r.LignesErreur.empty()) << passage << "\n" << Texte(r.LignesErreur);
  }
  EXPECT_EQ(Lignes("SELECT T.CPT_CODE, B.BQE_LIB FROM TIERS T INNER JOIN BANQUE B ON B.BQE_CODE = T.BQE_CODE"),
            (std::vector<std::string>{"C411ABCDEFGHI|Banque 1 - C411ABCDEFGHI"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM BANQUE"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE LIKE 'C411%'"),
            (std::vector<std::string>{"C411ABCDEFGHI"}));
}

TEST_F(ImportTiersTest, ModeDossierSortieDeGroupe) {
  AutoriserTDOS();
  for (const auto& [valeur, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"O", "True"}, {"N", "False"}, {"", ""}}) {
    SCOPED_TRACE(valeur);
    const TResultat r =
        Importer(Ligne({{1, "1"}, {2, "D1"}, {3, "Dossier Un"}, {15, "411D1"}, {61, valeur}}) + "\r\n", true);
    EXPECT_TRUE(r.LignesErreur.empty()) << Texte(r.LignesErreur);
    EXPECT_EQ(Lignes("SELECT DOS_GRP_SORTIE FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
              (std::vector<std::string>{attendu}));
  }
}

TEST_F(ImportTiersTest, FenetreSansOperateur) {
  const std::string fichier =
      Ecrire("source/INTDOS.txt", Ligne({{1, "1"}, {2, "D1"}, {3, "Fenetre"}, {15, "411F"}, {33, "1"}}));
  {
    TFormImportationTiersVELTA fenetre;
    // The desktop folder itself, not its parent: the path ends with the system's separator.
    EXPECT_EQ(fenetre.EditChoixTiers(), (std::filesystem::path(KELChemin::CheminBureau()) / "").string());
    EXPECT_EQ(fenetre.EditChoixTiers().back(), '/');
    EXPECT_FALSE(fenetre.BitBtnOkActif());
    fenetre.SetEditChoixTiers(fichier);
    EXPECT_TRUE(fenetre.BitBtnOkActif());
    AutoriserTDOS(false);
    fenetre.FormShow();
    EXPECT_FALSE(fenetre.CheckBoxMAJDossierActif());
    AutoriserTDOS();
    fenetre.FormShow();
    EXPECT_TRUE(fenetre.CheckBoxMAJDossierActif());

    // Dossier mode waits for a confirmation nobody gives: nothing is imported.
    fenetre.CheckBoxMAJDossier = true;
    EXPECT_EQ(fenetre.BitBtnOkClick(), mrNone);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back(), TFormImportationTiersVELTA::MessageConfirmation);
    EXPECT_TRUE(Lignes("SELECT TIER_CODE FROM TIERS").empty());

    // Tiers mode imports; the error list is not waited on.
    fenetre.CheckBoxMAJDossier = false;
    EXPECT_EQ(fenetre.BitBtnOkClick(), mrOk);
    EXPECT_EQ(fenetre.FormIntErreurs().Liste().Nombre(), 3);
    EXPECT_NE(Rapport().find("Fenêtre \"FormIntErreurs\" non affichée"), std::string::npos) << Rapport();
    EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS"), (std::vector<std::string>{"Fenetre"}));
    EXPECT_FALSE(Lire(fichier).empty());  // the window keeps the file
  }
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Import\\ImportTiersVELTA", "Tiers"), fichier);
  EXPECT_EQ(TFormImportationTiersVELTA().EditChoixTiers(), fichier);
}

}  // namespace
}  // namespace kel
