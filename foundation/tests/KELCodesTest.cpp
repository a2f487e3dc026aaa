// Account-code rules, entry-check messages, document references, document numbers, label masks, the
// password switch and the choice of the client-component library (through a recording bridge).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/KELCodes.h"
#include "foundation/KELParametre.h"

using namespace kel;
namespace fs = std::filesystem;

TEST(CodesComptes, Classes) {
  struct Cas {
    const char* code;
    char type;
    bool valide, immo, ht, tiersOuTreso;
  };
  const std::vector<Cas> cas = {
      {"411000", 'G', true, false, false, true}, {"C0001", 'C', true, false, false, true},
      {"F12", 'F', true, false, false, true},    {"", 'G', false, false, false, false},
      {"6", 'G', false, false, true, false},      {"2154", 'G', true, true, true, false},
      {"2800", 'G', true, false, false, false},   {"4887", 'G', true, false, true, false},
      {"4886100", 'G', true, false, true, false}, {"445", 'G', true, false, false, false},
      {"53100", 'G', true, false, false, true},   {"530", 'G', true, false, false, true},
      {"5", 'G', false, false, false, false},     {"516", 'G', true, false, false, false},
      {"706", 'G', true, false, true, false},     {"X1", 'G', false, false, false, false},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(TypeCompte(c.code), c.type) << c.code;
    EXPECT_EQ(EstCompteTiers(c.code), c.type != 'G') << c.code;
    EXPECT_EQ(EstCodeCompteValide(c.code), c.valide) << c.code;
    EXPECT_EQ(EstCompteImmobilisation(c.code), c.immo) << c.code;
    EXPECT_EQ(EstCompteHT(c.code), c.ht) << c.code;
    EXPECT_EQ(EstCompteTiersOuTresorerie(c.code), c.tiersOuTreso) << c.code;
  }
  EXPECT_TRUE(EstReglementActif("512", 3));
  EXPECT_TRUE(EstReglementActif("C01", 1));
  EXPECT_FALSE(EstReglementActif("512", 1));
}

// The classes the account features test, under the names they use.
TEST(CodesComptes, ClassesParRacine) {
  struct Cas {
    const char* code;
    bool immoChargeProduit, repartition;
    const char* racineCollectif;
  };
  const std::vector<Cas> cas = {
      {"607", true, false, "40"},   {"706", true, false, "40"},
      {"2700", true, false, "40"},  // 27: still a fixed asset
      {"2800", false, false, "40"}, // 28: amortisation, not a fixed asset
      {"2", false, false, "40"},    // one character: not a fixed asset
      {"48870", true, true, "40"},  {"4886", true, true, "40"},  {"488", false, false, "40"},
      {"C001", false, false, "41"}, {"F001", false, false, "40"},
      {"", false, false, "40"},     // no first letter: the supplier root
  };
  for (const auto& c : cas) {
    EXPECT_EQ(EstCompteImmoChargeProduit(c.code), c.immoChargeProduit) << c.code;
    EXPECT_EQ(EstCompte4886Ou4887(c.code), c.repartition) << c.code;
    EXPECT_EQ(RacineCollectifTiers(c.code), c.racineCollectif) << c.code;
    EXPECT_EQ(CategorieCompte(c.code), TypeCompte(c.code)) << c.code;
  }
}

TEST(CodesComptes, ListesDeRacinesEtRIB) {
  struct Cas {
    const char* code;
    const char* liste;
    bool attendu;
  };
  for (const Cas& c : {Cas{"601000", "", false}, Cas{"601000", ";;", false}, Cas{"601000", ";601", true},
                       Cas{"601000", "41;;60", true}, Cas{"601000", "602;7", false}, Cas{"60", "601", false},
                       Cas{"C01", "c", false}, Cas{"C01", "C01;", true}})
    EXPECT_EQ(DansListeCodes(c.code, c.liste), c.attendu) << c.code << " in " << c.liste;
  EXPECT_TRUE(ComparerCodes("", "601"));

  EXPECT_TRUE(RIBComplet("30002", "00550", "0000157845Z"));
  EXPECT_TRUE(RIBComplet(" 30002", "00550", "0000157845Z "));  // blanks around the whole are trimmed
  EXPECT_FALSE(RIBComplet("30002", "00550", "0000157845"));
  EXPECT_FALSE(RIBComplet("30002", "00550", "0000157845ZZ"));
  EXPECT_FALSE(RIBComplet("", "", ""));

  TFourchettes f;
  FourchettesParDefaut(f);
  EXPECT_EQ(f[0].Deb + "-" + f[0].Fin, "C-Czzzzzzzzzzzz");
  EXPECT_EQ(f[1].Deb + "-" + f[1].Fin, "F-Fzzzzzzzzzzzz");
  EXPECT_EQ(f[2].Deb + "-" + f[2].Fin, "1-999999999999");
}

TEST(CodesComptes, NormaliserCodeCompte) {
  struct Cas {
    const char* code;
    char categorie;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      {"601000", 'G', "601000"},                // already well named
      {"401abc", 'G', "401ABC"},                // lower case raised after the digits
      {"4A1000", 'G', "4714A1000"},             // a letter second: under 471
      {"9A23", 'G', "9A23"},                    // class 9 is not held to a digit second
      {"0123", 'G', "4710123"},                 // 0 cannot begin a general account
      {"6", 'G', "4716"},                       // one digit: no second digit
      {"601 ", 'G', "601_"},                    // trailing blank
      {"60 1", 'G', "60 1"},                    // an inner blank stays
      {"60-1.é", 'G', "60_1._"},                // one "_" per character, accented ones included
      {"6010000000001234", 'G', "601000000000"},  // cut to 12
      {"Cdupont", 'C', "CDUPONT"},
      {"Dupont", 'C', "471DUPONT"},             // a customer code starting with another letter
      {"CDUPONTDURANDMARTIN", 'C', "CDUPONTDURAND"},  // cut to 13
      {"C ", 'C', "C_"},
      {"0123", 'C', "0123"},                    // 0 and 9 begin codes of the other categories
      {"", 'G', "471"},
  };
  for (const auto& c : cas) EXPECT_EQ(NormaliserCodeCompte(c.code, c.categorie), c.attendu) << c.code;
}

TEST(CodesComptes, SansAccents) {
  EXPECT_EQ(SansAccents("Collectif fournisseurs débiteurs"), "COLLECTIF FOURNISSEURS DEBITEURS");
  EXPECT_EQ(SansAccents("àâäèéêëîïôöùûüÿ"), "AAAEEEEIIOOUUUY");
  EXPECT_EQ(SansAccents("ça, l'Été"), "ÇA, L'ÉTE");  // other letters only change case
  EXPECT_EQ(SansAccents(""), "");
}

TEST(CodesComptes, ValeurSelonClasseEtPrefixe) {
  // Class 6, class 7 and balance-sheet values told apart by their positions.
  EXPECT_TRUE(ValeurSelonClasseCompte("601", 1, true, false, false));
  EXPECT_TRUE(ValeurSelonClasseCompte("706", 1, false, true, false));
  for (const char* bilan : {"1", "2", "3", "4", "5", "8", "C1", "F1"})
    EXPECT_TRUE(ValeurSelonClasseCompte(bilan, 2, false, false, true)) << bilan;
  EXPECT_FALSE(ValeurSelonClasseCompte("9", 1, true, true, true));
  EXPECT_FALSE(ValeurSelonClasseCompte("601", 0, true, true, true));
  EXPECT_FALSE(ValeurSelonClasseCompte("", 1, true, true, true));

  EXPECT_TRUE(EstPrefixeDe("", "411"));
  EXPECT_TRUE(EstPrefixeDe("41", "411"));
  EXPECT_TRUE(EstPrefixeDe("411", "411"));
  EXPECT_FALSE(EstPrefixeDe("4111", "411"));
  EXPECT_FALSE(EstPrefixeDe("c", "C01"));
  EXPECT_TRUE(EstPositif(1));
  EXPECT_FALSE(EstPositif(0));
}

TEST(Messages, LibelleErreurEcriture) {
  EXPECT_EQ(LibelleErreurEcriture(eeOk), "");
  EXPECT_EQ(LibelleErreurEcriture(eePeriodeBloque), "");
  EXPECT_EQ(LibelleErreurEcriture(eeFichier), "Erreur lors de l'écriture sur disque !");
  EXPECT_EQ(LibelleErreurEcriture(eeJnlACptC), "Compte client dans un journal d'achat ! ");
  EXPECT_EQ(LibelleErreurEcriture(eeDebDifCre), "Débit différent du crédit !");
  EXPECT_EQ(LibelleErreurEcriture(eeCptSurpervise), "Compte supervisé mais collaborateur non superviseur!");
  EXPECT_EQ(LibelleErreurEcriture(eeCptInterdit), "Creation de compte interdit avec le profil de sécurité !");
  EXPECT_EQ(LibelleErreurEcriture(static_cast<TErreurEcriture>(99)), "");
}

TEST(References, GEDEtPaniere) {
  EXPECT_EQ(NumeroDocumentGED("GED;125"), 125);
  EXPECT_EQ(NumeroDocumentGED("GED;12;x"), -1);
  EXPECT_EQ(NumeroDocumentGED("GED;"), -1);
  EXPECT_EQ(NumeroDocumentGED("GED;99999999999"), -1);
  EXPECT_EQ(NumeroDocumentGED("PANIERE;5"), -1);
  EXPECT_EQ(NumeroDocumentGED("ged;5"), -1);
  EXPECT_EQ(NumeroDocumentPaniere("PANIERE;5"), 5);
  EXPECT_EQ(NumeroDocumentPaniere("GED;5"), -1);
  // A basket number past 32 bits still names its document.
  EXPECT_EQ(NumeroDocumentPaniere("PANIERE;5000000000"), int64_t{5000000000});
  EXPECT_EQ(NumeroDocumentPaniere("PANIERE;99999999999999999999"), -1);
  EXPECT_EQ(TypeLienDocument(true, "GED;1", "PANIERE;2"), 1);
  EXPECT_EQ(TypeLienDocument(false, "GED;1", "PANIERE;2"), 2);
  EXPECT_EQ(TypeLienDocument(true, "Facture", "GED;1"), 0);
}

TEST(Autres, IncrementerNumeroPiece) {
  struct Cas {
    const char* numero;
    bool decrementer;
    const char* attendu;
  };
  const std::vector<Cas> cas = {
      {"FA000123", false, "FA000124"}, {"FA000123", true, "FA000122"}, {"AB", false, "AB"},
      {" 12", false, " 12"},           {"", false, ""},                 {"FA999", false, "FA1000"},
      {"A0", true, "A-1"},             {"7", false, "8"},
      // Only the last 8 digits count: the leading ones stay in the prefix.
      {"X1234567899", false, "X1234567900"}, {"123456789", false, "123456790"}, {"199999999", false, "1100000000"},
  };
  for (const auto& c : cas) EXPECT_EQ(IncrementerNumeroPiece(c.numero, c.decrementer), c.attendu) << c.numero;
}

TEST(Autres, RemplacerMasquesLibelle) {
  EXPECT_EQ(RemplacerMasquesLibelle("Facture @P du @D", "", "42", 2024, 3), "Facture 42 du 03/2024");
  EXPECT_EQ(RemplacerMasquesLibelle("@M", "", "42", 2024, 3), "Mars 2024");
  EXPECT_EQ(RemplacerMasquesLibelle("@i @p @m", "Achat", "7", 2024, 8), "Achat 7 Août 2024");
  EXPECT_EQ(RemplacerMasquesLibelle("@P @P", "", "9", 2024, 1), "9 9");
  // A mask glued to other characters is no word; only the first one between blanks is replaced.
  EXPECT_EQ(RemplacerMasquesLibelle("N°@P x @P y @P z", "", "5", 2024, 1), "N°@P x 5 y @P z");
  EXPECT_EQ(RemplacerMasquesLibelle("@M", "", "", 2024, 13), " 2024");
}

TEST(Autres, ParametreMotDePasse) {
  EXPECT_EQ(ParametreMotDePasse("#1A2B"), "-PASSCRYPTE=\"#1A2B\"");
}

namespace {
struct PontEnregistreur : TMiddle {
  std::vector<std::string> assemblies;
  void AddAssembly(const std::string& fichier) override { assemblies.push_back(fichier); }
};

class AssemblyQuib : public ::testing::Test {
protected:
  void SetUp() override {
    racine = fs::temp_directory_path() / ("kel_quib_" + std::to_string(::getpid()));
    fs::create_directories(racine);
  }
  // The forced choice a case sets is the process's parameter line: it goes with the case.
  void TearDown() override {
    KELParametre::Supprimer("/FORCE_CHOIX_MODULE=");
    fs::remove_all(racine);
  }
  std::string Creer(const std::string& relatif) {
    const fs::path f = racine / relatif;
    fs::create_directories(f.parent_path());
    std::ofstream(f) << "x";
    return f.string();
  }
  std::vector<std::string> Charger() {
    PontEnregistreur pont;
    ChargerAssemblyClientQuib(racine.string(), pont);
    return pont.assemblies;
  }
  fs::path racine;
};
}  // namespace

TEST_F(AssemblyQuib, ChoixParDefautEtForce) {
  EXPECT_TRUE(Charger().empty());
  const std::string d = Creer("QuibClientCOM/KELQuibClientCOM.dll");
  EXPECT_EQ(Charger(), std::vector<std::string>{d});
  const std::string p = Creer("QuibClientCOM/Paylora/KELQuibClientCOM.dll");
  EXPECT_EQ(Charger(), std::vector<std::string>{p});
  const std::string c = Creer("QuibClientCOM/Ledgora/KELQuibClientCOM.dll");
  EXPECT_EQ(Charger(), std::vector<std::string>{c});

  KELParametre::Ajouter("/FORCE_CHOIX_MODULE=D");
  EXPECT_EQ(Charger(), std::vector<std::string>{d});
  KELParametre::Remplacer("/FORCE_CHOIX_MODULE=", "P");
  EXPECT_EQ(Charger(), std::vector<std::string>{p});
  // A forced candidate that is missing falls back to the choice by program.
  fs::remove(p);
  EXPECT_EQ(Charger(), std::vector<std::string>{c});
}

TEST_F(AssemblyQuib, NomsTrouvesSansCasse) {
  Creer("quibclientcom/kelquibclientcom.DLL");
  const auto r = Charger();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(fs::exists(r[0]));
}
