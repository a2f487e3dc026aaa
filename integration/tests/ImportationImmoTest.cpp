// The fixed-asset interchange importer on a real dossier (firm "1", dossier "D1", accounts of 8 characters):
// a small file of every record kind read back from the fixed-asset and accounting databases (and on the
// SQLite store), the same file imported twice, the refused files (a failing record, a damaged or binary file, no record at all:
// the register left as it was), the dossier
// record of another dossier refused, and the value rules and the declining-balance coefficient as tables.
// Lines are laid out here by the positions of the file format, independently of the importer's layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/TauxAmortissement.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/PagesCode.h"
#include "integration/U_ImportationImmo.h"
#include "integration/interchange/U_IntVelta.h"
#include "integration/interchange/tests/ImportationTestOutils.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

using TChamps = std::vector<std::pair<int, std::string>>;

// A record of the given width: blanks, each value (program text, written in the OEM code page) at its
// position from 1, the line cut at Largeur.
std::string Enreg(size_t Largeur, const TChamps& Champs) {
  std::string ligne(1000, ' ');
  for (const auto& [position, valeur] : Champs) {
    const std::string octets = pagescode::VersOEM(valeur);
    ligne.replace(static_cast<size_t>(position - 1), octets.size(), octets);
  }
  return ligne.substr(0, Largeur);
}

// An asset record of 574 characters: its number, a plain straight-line asset, no disposal; Autres adds or
// replaces values by position.
std::string Actif(const std::string& Numero, const TChamps& Autres = {}, size_t Largeur = 574) {
  TChamps champs = {{1, "1"},          {2, Numero},         {8, "2154"},         {28, "Tour"},
                    {73, "000001"},    {80, "20240315"},    {88, "20240315"},    {96, "000010000,50"},
                    {109, "000002000"}, {125, "L"},         {126, "000010000,50"}, {139, "05"},
                    {141, "20"},       {145, "0"},          {171, "L"},          {172, "0"},
                    {185, "05"},       {187, "20"},         {191, "0"},          {225, "0"},
                    {274, "E"}};
  for (int g = 0; g < 5; ++g) champs.push_back({275 + 44 * g, "00000000"});
  for (const auto& c : Autres) champs.push_back(c);
  return Enreg(Largeur, champs);
}

class TImportationImmo : public TDossierOuvertTest {
protected:
  explicit TImportationImmo(bool MagasinSQLite = false) : TDossierOuvertTest(MagasinSQLite) {
    Parametre("PAR_LONG_CPT", 8);
    DataModuleBDDImmo().OuvrirDossier(false);
  }
  ~TImportationImmo() override { DataModuleBDDImmo().FermerDossier(); }

  // FinDerniere false: the last line without its line end, as in a file cut in it.
  std::string EcrireFichier(const std::vector<std::string>& Lignes, bool FinDerniere = true) {
    fs::create_directories(Chemin("im"));
    const std::string chemin = Chemin("im/1D1im");
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < Lignes.size(); ++i) f << Lignes[i] << (FinDerniere || i + 1 < Lignes.size() ? "\r\n" : "");
    return chemin;
  }
  // Imports the lines as the batch step does (the file kept, the shared list given); the importer is returned
  // for its own list.
  std::unique_ptr<TImportationImmoVelta> Importer(const std::vector<std::string>& Lignes, bool FinDerniere = true) {
    auto imp = std::make_unique<TImportationImmoVelta>();
    imp->SetFichier(EcrireFichier(Lignes, FinDerniere));
    imp->SetRAZ(false);
    imp->SetErreurs(&Erreurs);
    imp->Executer();
    return imp;
  }
  static std::vector<std::string> Immo(const std::string& Requete) { return Lignes(Requete, "DB_D_IMMO"); }
  // Everything the importer writes into the fixed-asset database, for comparisons.
  static std::vector<std::string> Instantane() {
    std::vector<std::string> tout;
    for (const char* r : {"SELECT * FROM IMMOBILISATIONS ORDER BY IM_NUM",
                          "SELECT IM_NUM, CE_DATE, CE_CODE_AMORT, CE_VAL_VENT, CE_DEJ_CED, CE_CESSION, CE_MON_CESSION, "
                          "CE_MON_VAL_VENT FROM CESSION ORDER BY CE_NUM",
                          "SELECT * FROM PARAMS", "SELECT * FROM REGROUPEMENT_IMMO ORDER BY CODE_REG",
                          "SELECT * FROM SECTION ORDER BY CODE_SEC",
                          "SELECT IM_NUM, IMM_AN, IMM_DOT FROM IMMO_MANUELLES ORDER BY IM_NUM, IMM_AN",
                          "SELECT IM_NUM, IMM_AN, IMM_DOT FROM IMMO_MANUELLES_FIS ORDER BY IM_NUM, IMM_AN"})
      for (std::string& l : Immo(r)) tout.push_back(std::move(l));
    return tout;
  }

  TListeErreurs Erreurs;
};

std::string Dossier(const std::string& Code, const std::string& RaisonSociale) {
  TLigneIN ligne(lit6);
  ligne.ValoriserChamp("IND_NUM", Code);
  ligne.ValoriserChamp("IND_DOS_CODE", Code);
  ligne.ValoriserChamp("IND_NOM_RS", RaisonSociale);
  ligne.ValoriserChamp("IND_DEX", EncodeDate(2024, 1, 1));
  ligne.ValoriserChamp("IND_FEX", EncodeDate(2024, 12, 31));
  ligne.ValoriserChamp("IND_LONG", int32_t{8});
  return ligne.ValeurLigne();
}

// ---- A whole file ---------------------------------------------------------------------------------------------

std::vector<std::string> FichierComplet() {
  return {
      Dossier("D1", "Dossier Immo"),
      // Parameters: no journal, the depreciation account given, the others by default.
      Enreg(64, {{1, "2"}, {20, "681120"}}),
      Enreg(36, {{1, "5"}, {2, "0"}, {3, "MAT"}, {7, "Matériel"}}),
      Enreg(36, {{1, "5"}, {2, "1"}, {3, "A 1"}, {7, "Atelier"}}),
      // A declining asset with disposals in groups 1 and 4 and every field of the end of the record.
      Actif("A00001",
            {{20, "MAT"}, {24, "    "}, {58, "Fournisseur SA"}, {125, "D"}, {171, " "}, {185, "00"}, {217, "20240315"},
             {238, "2815"}, {250, "6811"}, {274, "X"},
             {275, "20240601"}, {283, "O"}, {284, "000000500,25"}, {299, "000001"},
             {407, "20241001"}, {416, "12-50"}, {450, "E"},
             {495, "5,5"}, {503, "O"}, {504, "20240401"}, {512, "00125000"}, {528, "Notes été"}, {568, "3"},
             {569, "A00002"}}),
      // Straight line with a nil duration, a negative quantity, a section code with blanks; the line stops
      // before the fields of the end.
      Actif("A00002", {{24, " B C"}, {79, "O"}, {139, "00"}}, 494),
      // Manual plans: a fiscal year of A00001, an economic year of an asset the file has no record for.
      Enreg(38, {{1, "4"}, {2, "A00001"}, {8, "F"}, {9, "2025"}, {26, "000000150000"}}),
      Enreg(38, {{1, "4"}, {2, "B00001"}, {8, "E"}, {9, "2024"}, {26, "000000012345"}}),
      "9 a record of no kind",
  };
}

TEST_F(TImportationImmo, FichierCompletRelu) {
  const auto imp = Importer(FichierComplet());
  EXPECT_TRUE(Erreurs.EstVide()) << TexteListe(Erreurs);
  EXPECT_TRUE(imp->ListeErreurs().empty()) << imp->ListeErreurs().front();

  // The dossier record reached the commons.
  EXPECT_EQ(Lignes("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = 'D1'", "DB_C_COMMUN"),
            std::vector<std::string>{"Dossier Immo"});

  // Parameters, their journal and accounts: defaults padded to 8, a given account kept as it is.
  EXPECT_EQ(Immo("SELECT PA_COD_JOUR, PA_DI, PA_DC, PA_CI, PA_CC FROM PARAMS"),
            std::vector<std::string>{"C$IM|68111000|681120|67510000|67520000"});
  EXPECT_EQ(Lignes("SELECT JNL_LIB, JNL_NATURE, JNL_TYPE FROM JOURNAL WHERE JNL_CODE = 'C$IM'"),
            std::vector<std::string>{"Transfert immobilisations|4|P"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_CATEG, CPT_LIB FROM COMPTE WHERE CPT_CODE IN ('21540000', '681120', "
                   "'68111000', '28150000', '68110000') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"21540000|G|Compte n°21540000", "28150000|G|Compte n°28150000",
                                      "68110000|G|Compte n°68110000", "68111000|G|Compte n°68111000",
                                      "681120|G|Compte n°681120"}));
  // An account left empty stays empty: it is neither padded nor created.
  EXPECT_TRUE(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = '00000000' OR CPT_CODE = ''").empty());

  // Groupings and sections: the "Rien" rows, the labels (read from the OEM code page), the codes of assets.
  EXPECT_EQ(Immo("SELECT CODE_REG, LIB_REG FROM REGROUPEMENT_IMMO ORDER BY CODE_REG"),
            (std::vector<std::string>{"0000|Rien", "MAT|Matériel"}));
  EXPECT_EQ(Immo("SELECT CODE_SEC, LIB_SEC FROM SECTION ORDER BY CODE_SEC"),
            (std::vector<std::string>{"0000|Rien", "A_1|Atelier", "B_C|Section B_C"}));

  EXPECT_EQ(Immo("SELECT IM_NUM, IM_NPCI, IM_REG, IM_SEC, IM_LIB, IM_FOUR, IM_QTE, IM_NEG, IM_DATE, IM_VAL, IM_TVA, "
                 "IM_ECO_MODE, IM_ECO_BASE, IM_ECO_DUR, IM_ECO_TAUX, IM_FIS_MODE, IM_FIS_DUR, IM_FIS_DATE, IM_NPCA, "
                 "IM_NPCD, IM_NPCC, IM_MONNAIE, IM_CODETP, IM_VEH_DATE, IM_VEH_PART, IM_FIS_TAUX, IM_NOTES, "
                 "IM_INTIT_ORIG_INT, IM_STRUCT, IM_STRUCT_TYPE, IM_ECO_COEFF, IM_FIS_COEFF FROM IMMOBILISATIONS "
                 "ORDER BY IM_NUM"),
            (std::vector<std::string>{
                "A00001|21540000|MAT|0000|Tour|Fournisseur SA|1|False|15/03/2024|10000,5|2000|D|10000,5|5,5|12,5|N|0|"
                "15/03/2024|28150000|68110000||F|True|01/04/2024|True|20|Notes été|3|A00002|False|1,75|0",
                "A00002|21540000|0000|B_C|Tour||1|True|15/03/2024|10000,5|2000|N|10000,5|0|20|L|5|||||E|False||False|"
                "20||1|A00002|True|0|0",
                "B00001|||0000||||False||||M|||||||||||False||False|||||False|0|1,5"}));

  // Disposals of groups 1 and 4 only, the quantity and the currency in both of their columns.
  EXPECT_EQ(Immo("SELECT IM_NUM, CE_DATE, CE_CODE_AMORT, CE_VAL_VENT, CE_DEJ_CED, CE_CESSION, CE_MON_CESSION, "
                 "CE_MON_VAL_VENT FROM CESSION ORDER BY CE_DATE"),
            (std::vector<std::string>{"A00001|01/06/2024|True|500,25|1|1|F|F",
                                      "A00001|01/10/2024|False|-50|0|0|E|E"}));

  // Manual plans in hundredths.
  EXPECT_EQ(Immo("SELECT IM_NUM, IMM_AN, IMM_DOT FROM IMMO_MANUELLES_FIS"), std::vector<std::string>{"A00001|2025|1500"});
  EXPECT_EQ(Immo("SELECT IM_NUM, IMM_AN, IMM_DOT FROM IMMO_MANUELLES"), std::vector<std::string>{"B00001|2024|123,45"});
}

TEST_F(TImportationImmo, ReimporterDonneLesMemesDonnees) {
  Importer(FichierComplet());
  const std::vector<std::string> premier = Instantane();
  Importer(FichierComplet());
  EXPECT_EQ(Instantane(), premier);
  EXPECT_TRUE(Erreurs.EstVide()) << TexteListe(Erreurs);
}

// The dossier kept on the SQLite store: the same file reaches the same rows.
class TImportationImmoSQLite : public TImportationImmo {
protected:
  TImportationImmoSQLite() : TImportationImmo(true) {}
};

TEST_F(TImportationImmoSQLite, FichierComplet) {
  Importer(FichierComplet());
  EXPECT_TRUE(Erreurs.EstVide()) << TexteListe(Erreurs);
  EXPECT_EQ(Immo("SELECT IM_NUM, IM_NPCI, IM_SEC, IM_ECO_DUR, IM_ECO_COEFF FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"A00001|21540000|0000|5,5|1,75", "A00002|21540000|B_C|0|0", "B00001||0000||0"}));
  EXPECT_EQ(Immo("SELECT CE_DATE, CE_VAL_VENT FROM CESSION ORDER BY CE_DATE"),
            (std::vector<std::string>{"01/06/2024|500,25", "01/10/2024|-50"}));
  EXPECT_EQ(Immo("SELECT PA_COD_JOUR, PA_DI FROM PARAMS"), std::vector<std::string>{"C$IM|68111000"});
}

TEST_F(TImportationImmo, TextesDeLActifLusEnOEM) {
  // The asset's own fields are in the file's code page like the rest of it: accents kept, in the number too.
  const auto imp = Importer({Actif("ÉTÉ01", {{28, "Pétrin à spirale"}, {58, "Fournil Müller"}})});
  EXPECT_TRUE(imp->ListeErreurs().empty()) << imp->ListeErreurs().front();
  EXPECT_EQ(Immo("SELECT IM_NUM, IM_LIB, IM_FOUR, IM_STRUCT FROM IMMOBILISATIONS"),
            std::vector<std::string>{"ÉTÉ01|Pétrin à spirale|Fournil Müller|ÉTÉ01"});
}

// ---- Refused files -------------------------------------------------------------------------------------------------

// A file with a refused line is not imported at all: the register stays as the previous import left it (wiped
// and refilled inside one write block, undone), no account or journal of the file is created, every refused
// line is in the importer's own list and the refusal closes it; the shared list stays empty, the file is kept.
class TImportationImmoRefus : public TImportationImmo {
protected:
  TImportationImmoRefus() {
    Importer({Enreg(64, {{1, "2"}, {2, "OD"}}), Enreg(36, {{1, "5"}, {2, "1"}, {3, "ATEL"}, {7, "Atelier"}}),
              Actif("GARDE", {{275, "20240601"}, {284, "1"}})});
    EXPECT_TRUE(Erreurs.EstVide()) << TexteListe(Erreurs);
    Avant = Instantane();
    Comptes = Lignes("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE");
    Journaux = Lignes("SELECT JNL_CODE FROM JOURNAL ORDER BY JNL_CODE");
  }
  // Imports the lines, then checks that they changed nothing; the own list is returned.
  TStringList Refuser(const std::vector<std::string>& Lignes_, bool FinDerniere = true) {
    const auto imp = Importer(Lignes_, FinDerniere);
    EXPECT_TRUE(imp->ImportRefuse());
    EXPECT_TRUE(Erreurs.EstVide()) << TexteListe(Erreurs);
    EXPECT_EQ(Instantane(), Avant);
    EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), Comptes);
    EXPECT_EQ(Lignes("SELECT JNL_CODE FROM JOURNAL ORDER BY JNL_CODE"), Journaux);
    EXPECT_EQ(DataModuleBDDImmo().TableIMMOBILISATIONS()->State(), dsBrowse);
    EXPECT_GT(fs::file_size(Chemin("im/1D1im")), 0u);
    return imp->ListeErreurs();
  }
  std::vector<std::string> Avant, Comptes, Journaux;
};

TEST_F(TImportationImmoRefus, UneLigneRefuseeLaisseLeRegistreIntact) {
  // Each a valid asset with a new account and section before the failing line, so that a kept part would show.
  const std::string avant = Actif("NOUV1", {{8, "2183"}, {24, "NEUF"}});
  struct TCas {
    const char* Nom;
    std::string Ligne;
  };
  const TCas cas[] = {
      {"montant non numérique", Actif("X1", {{96, "12A"}})},
      {"date invalide", Actif("X1", {{80, "20241340"}})},
      {"ligne tronquée", Actif("X1", {}, 100)},
      // The asset and its first disposal would be written before the second group fails on its empty amount.
      {"ligne de 300 caractères", Actif("X1", {{275, "20240601"}, {284, "1"}}, 300)},
      {"cession sans montant", Actif("X1", {{319, "20240601"}})},
      {"plan non numérique", Enreg(38, {{1, "4"}, {2, "X1"}, {9, "20x4"}, {26, "100"}})},
      {"octets de contrôle", Enreg(36, {{1, "5"}, {2, "0"}, {3, "MAT"}, {7, std::string("Mat\x01\x02riel")}})},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const TStringList liste = Refuser({Enreg(64, {{1, "2"}, {2, "AC"}, {8, "681199"}}), avant, c.Ligne});
    ASSERT_EQ(liste.size(), 2u) << (liste.empty() ? "" : liste.front());
    EXPECT_EQ(liste[0].rfind("ligne 3: ", 0), 0u) << liste[0];
    EXPECT_EQ(liste[1], TImportationImmoVelta::MessageRefus(1));
  }
  EXPECT_EQ(Refuser({Enreg(36, {{1, "5"}, {2, "0"}, {3, "M\x01T"}, {7, "Matériel"}})}).front(),
            std::string("ligne 1: ") + MessageCaracteresControle);
}

// A file cut in its last line (no line end, shorter than its record): refused under that line's number; a last
// line of full width without a line end, or a short one with it (blanks at the end left out), is read.
TEST_F(TImportationImmoRefus, DerniereLigneCoupee) {
  EXPECT_EQ(Refuser({Enreg(64, {{1, "2"}, {2, "AC"}}), Actif("X1").substr(0, 300)}, false),
            (TStringList{std::string("ligne 2: ") + MessageLigneCoupee, TImportationImmoVelta::MessageRefus(1)}));
  EXPECT_FALSE(Importer({Enreg(64, {{1, "2"}, {2, "AC"}}), Actif("X1")}, false)->ImportRefuse());
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS"), std::vector<std::string>{"X1"});
  EXPECT_FALSE(Importer({Actif("X2"), "51BOUL"})->ImportRefuse());
  EXPECT_EQ(Immo("SELECT CODE_SEC FROM SECTION ORDER BY CODE_SEC"), (std::vector<std::string>{"0000", "BOUL"}));
}

// A lone CR inside a section's code (a damaged line in a file of CR LF lines): the line is refused under its own
// number, the next line keeps its number, and nothing of the file is kept.
TEST_F(TImportationImmoRefus, CRIsoleDansUnCodeDeSection) {
  const TStringList liste = Refuser({Enreg(36, {{1, "5"}, {2, "0"}, {3, "M\rT"}, {7, "Matériel"}}),
                                     Enreg(36, {{1, "5"}, {2, "1"}, {3, "A 1"}, {7, "Atelier"}}), Actif("X1", {{96, "12A"}})});
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0], std::string("ligne 1: ") + MessageCRIsole);
  EXPECT_EQ(liste[1].rfind("ligne 3: ", 0), 0u) << liste[1];
  EXPECT_EQ(liste[2], TImportationImmoVelta::MessageRefus(2));
}

// Random bytes after the dossier record (a damaged copy): no parameters, account, grouping or section of binary
// text; the dossier record alone, or lines of no record kind, empty nothing either.
TEST_F(TImportationImmoRefus, FichierEndommageOuSansEnregistrement) {
  std::string octets;
  uint32_t graine = 12345;
  for (int i = 0; i < 4000; ++i) {
    graine = graine * 1103515245u + 12345u;
    octets += static_cast<char>((graine >> 16) & 0xFF);
  }
  // Lines beginning like records, so that the binary would reach the parameters, labels and accounts.
  const std::vector<std::string> endommage = {Dossier("D1", "Dossier Immo"), "2" + octets.substr(0, 70),
                                              "50" + octets.substr(100, 40), "1" + octets.substr(200, 580),
                                              octets.substr(1000)};
  const TStringList liste = Refuser(endommage);
  ASSERT_FALSE(liste.empty());
  EXPECT_EQ(liste.back().rfind("Le fichier n'est pas importé : ", 0), 0u) << liste.back();

  for (const auto& lignes : {std::vector<std::string>{Dossier("D1", "Dossier Immo")},
                             std::vector<std::string>{Dossier("D1", "Dossier Immo"), "9 a record of no kind"}}) {
    const TStringList seul = Refuser(lignes);
    EXPECT_EQ(seul, TStringList{TImportationImmoVelta::MessageSansEnregistrement});
  }
}

// A store that offers no transaction (as the remote service): a damaged file and one without a record are still
// refused before anything is written; a record that fails leaves the rest of the file in the register, and the
// refusal says so.
TEST_F(TImportationImmoRefus, SansTransactionLeRefusLeDit) {
  // Each file of this case names no dossier, so that the databases keep their engines.
  for (TKELDataBase* base : {&DataModuleBDDImmo().DatabaseD_IMMO(), &DataModuleBDDCompta().DatabaseD_COMPTA()}) {
    auto* jet = dynamic_cast<TKELMoteurJet*>(base->Moteur());
    ASSERT_NE(jet, nullptr);
    jet->SetConserverConnexion(false);
  }
  const TStringList endommage = Refuser({Enreg(64, {{1, "2"}, {2, "AC"}}), Enreg(36, {{1, "5"}, {2, "0"}, {3, "M\x01T"}})});
  EXPECT_EQ(endommage, (TStringList{std::string("ligne 2: ") + MessageCaracteresControle,
                                    TImportationImmoVelta::MessageRefus(1)}));
  EXPECT_EQ(Refuser({"9 a record of no kind"}), TStringList{TImportationImmoVelta::MessageSansEnregistrement});

  const auto imp = Importer({Actif("NOUV1"), Actif("X1", {{96, "12A"}})});
  EXPECT_TRUE(imp->ImportRefuse());
  EXPECT_TRUE(imp->ImportPartiel());
  ASSERT_EQ(imp->ListeErreurs().size(), 2u);
  EXPECT_EQ(imp->ListeErreurs().back(), TImportationImmoVelta::MessageRefusPartiel(1));
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS"), std::vector<std::string>{"NOUV1"});
}

// A file re-encoded to UTF-8 (a label's letter in it) would move every later field by a byte: it is refused
// whole, in the shared list, and nothing of it is stored.
TEST_F(TImportationImmo, FichierEnUTF8Refuse) {
  const auto imp = Importer({Actif("X3").insert(31, "é").substr(0, 574), Actif("X4")});
  EXPECT_TRUE(imp->ImportRefuse());
  EXPECT_EQ(TexteListe(Erreurs), MessageFichierUTF8(Chemin("im/1D1im"), AttenduOEM) + "\n");
  EXPECT_EQ(Immo("SELECT COUNT(*) FROM IMMOBILISATIONS"), std::vector<std::string>{"0"});
}

// A dossier record naming another dossier: that dossier is added to the commons and opened, the file's register goes
// into it, and the dossier that was open keeps its own.
TEST_F(TImportationImmo, DossierDUnAutreDossierOuvertEtImporte) {
  Importer({Actif("GARDE")});
  ASSERT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS"), std::vector<std::string>{"GARDE"});

  const auto imp = Importer({Actif("X1"), Dossier("D2", "Autre")});
  EXPECT_FALSE(imp->ImportRefuse()) << TexteListe(Erreurs);
  EXPECT_EQ(CodeDossierEnCours(), "D2");
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS"), std::vector<std::string>{"X1"});
  EXPECT_EQ(Lignes("SELECT DOS_RS FROM DOSSIER WHERE CAB_CODE = '1' AND DOS_CODE = 'D2'", "DB_C_COMMUN"),
            std::vector<std::string>{"Autre"});
  DataModuleBDDImmo().FermerDossier();
  FermerDossierGeneral({aCompta, aImmo}, false);
  OuvrirDossierGeneral("D1", Applis(), true, false, true, false, false);
  DataModuleBDDImmo().OuvrirDossier(false);
  EXPECT_EQ(Immo("SELECT IM_NUM FROM IMMOBILISATIONS"), std::vector<std::string>{"GARDE"});
}

TEST_F(TImportationImmo, SansDossierOuvertRienNEstImporte) {
  DataModuleBDDImmo().FermerDossier();
  FermerDossierGeneral(Applis(), false);
  Importer({Actif("X1")});
  EXPECT_EQ(Erreurs.Lignes(),
            TStringList{"Import interrompu (ligne 0) : Le fichier d'interface ne contient pas d'informations sur le "
                        "dossier !"});
}

// ---- Value rules ------------------------------------------------------------------------------------------------

TEST(TImportationImmoValeurs, Regles) {
  using I = TImportationImmoVelta;
  struct TCas {
    std::string Valeur, Montant, Taux, Code;
  };
  // "!" where the rule refuses the value.
  const TCas cas[] = {
      {"000001234,50", "1234,5", "1234,5", "000001234,50"},
      {"12-50", "-50", "-50", "12-50"},
      {"-0,5", "-0,5", "-0,5", "-0,5"},
      {"99,99", "99,99", "100", "99,99"},
      {"", "!", "!", "0000"},
      {"   ", "!", "!", "0000"},
      {"12A", "!", "!", "12A"},
      {"1.5", "!", "!", "1.5"},
      {" A B ", "!", "!", "A_B"},
  };
  const auto essayer = [](auto f) {
    try {
      return f();
    } catch (const EConvertError&) {
      return std::string("!");
    }
  };
  for (const TCas& c : cas) {
    EXPECT_EQ(essayer([&] { return I::ValeurMontant(c.Valeur); }), c.Montant) << c.Valeur;
    EXPECT_EQ(essayer([&] { return I::ValeurTaux(c.Valeur); }), c.Taux) << c.Valeur;
    EXPECT_EQ(I::ValeurCode(c.Valeur), c.Code) << c.Valeur;
  }
  EXPECT_EQ(I::ValeurDate("20240229"), EncodeDate(2024, 2, 29));
  EXPECT_EQ(I::ValeurDate("00000000"), 0);
  EXPECT_EQ(I::ValeurDate(""), 0);
  for (const char* invalide : {"20230229", "2024013", "2024O101", "20241301"})
    EXPECT_THROW(I::ValeurDate(invalide), EConvertError) << invalide;
}

TEST(TImportationImmoValeurs, CoefficientDegressif) {
  struct TCas {
    const char* Mode;
    double Duree;
    TDateTime Date;
    double Attendu;
  };
  const TCas cas[] = {
      {"D", 4, EncodeDate(2024, 1, 1), 1.25},
      {"D", 4.0001, EncodeDate(2024, 1, 1), 1.75},
      {"D", 6, EncodeDate(2024, 1, 1), 1.75},
      {"D", 99, EncodeDate(2024, 1, 1), 2.25},
      {"D", 0, EncodeDate(2024, 1, 1), 1.25},
      {"D", 100, EncodeDate(2024, 1, 1), 0},
      {"D", -1, EncodeDate(2024, 1, 1), 0},
      {"D", 3, EncodeDate(1996, 2, 1), 2.5},
      {"D", 5, EncodeDate(1997, 1, 31), 3},
      {"D", 7, EncodeDate(1997, 2, 1), 2.5},
      {"D", 3, EncodeDate(2000, 12, 31), 1.5},
      {"D", 3, 0, 1.5},
      {"D", 3, EncodeDate(2008, 12, 4), 1.75},
      {"D", 7, EncodeDate(2009, 12, 31), 2.75},
      {"D", 5, EncodeDate(2010, 1, 1), 1.75},
      {"", 5, EncodeDate(2010, 1, 1), 1.75},
      {"L", 5, EncodeDate(2010, 1, 1), 0},
      {"M", 5, EncodeDate(2010, 1, 1), 0},
      {"N", 5, EncodeDate(2010, 1, 1), 0},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(CoefficientDegressif(c.Mode, Currency::DepuisDouble(c.Duree), c.Date), Currency::DepuisDouble(c.Attendu))
        << c.Mode << " " << c.Duree << " " << FormatDateTime("dd/mm/yyyy", c.Date);
}

}  // namespace
}  // namespace kel
