// The account and root edits' rules without widgets: roots and first characters, the "0" and "9" prefixes,
// the key filter key by key, the completion of a typed code, and the search statement's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/SaisieCompte.h"
#include "foundation/Utf8.h"

using namespace kel;

namespace {

// Types the keys one by one at the caret as an edit would: a key the rules let through is inserted there.
std::string Taper(const TReglesEditRacine& Regles, const std::u32string& Touches, std::string Texte = std::string()) {
  TEtatSaisie etat;
  etat.Texte = Texte;
  etat.Curseur = etat.Longueur();
  for (char32_t t : Touches) {
    const char32_t c = Regles.TraiterTouche(etat, t);
    if (c == 0 || c == 8 || c == 13) continue;
    const size_t octet = utf8::Decalage(etat.Texte, static_cast<size_t>(etat.Curseur));
    etat.Texte.insert(octet, utf8::Encoder(c));
    ++etat.Curseur;
  }
  return etat.Texte;
}

TEST(SaisieCompte, RacinesEtPremiersCaracteres) {
  EXPECT_EQ(SimplifierRacines({"6011", "", "60", "60", " ", "401"}), (std::vector<std::string>{"401", "60"}));
  EXPECT_EQ(PremiersCaracteresAutorises(ToutesCategories, {"60"}), "6CF");
  EXPECT_EQ(PremiersCaracteresAutorises(ToutesCategories, {}), "0123456789CF");
  EXPECT_EQ(PremiersCaracteresAutorises(Categorie(ccClients), {"60"}), "C");
  EXPECT_TRUE(AccordRacines({"60"}, "6", U'0'));
  EXPECT_TRUE(AccordRacines({"60"}, "60", U'5'));
  EXPECT_FALSE(AccordRacines({"60"}, "6", U'1'));
  EXPECT_TRUE(AccordRacines({"60"}, "C", U'1'));  // a third party's code is not a root's
  EXPECT_TRUE(AccordRacines({}, "7", U'1'));

  TReglesEditRacine r;
  r.SetRacines({"60", "6011"});
  EXPECT_EQ(r.Racines(), std::vector<std::string>{"60"});
  EXPECT_EQ(r.PremiersCaracteres(), "6CF");
  EXPECT_EQ(Taper(r, U"7"), "");
  EXPECT_EQ(Taper(r, U"605"), "605");
  EXPECT_EQ(Taper(r, U"615"), "6");
  r.SetCategories(Categorie(ccGeneraux));
  EXPECT_EQ(Taper(r, U"c1"), "");
}

TEST(SaisieCompte, PrefixesDesTouchesZeroEtNeuf) {
  struct Cas {
    char Val;
    const char* Zero;
    const char* Neuf;
  };
  for (const Cas& c : {Cas{'1', "C0", "F9"}, Cas{'2', "F0", "C9"}, Cas{'C', "C", "F"}, Cas{'F', "F", "C"}, Cas{'X', "0", "9"},
                       Cas{'\0', "0", "9"}}) {
    EXPECT_EQ(RemplacerCpt09("0", c.Val), c.Zero) << c.Val;
    EXPECT_EQ(RemplacerCpt09("9", c.Val), c.Neuf) << c.Val;
  }
  EXPECT_EQ(RemplacerCpt09("05", '1'), "F9");  // any text but "0" itself reads as "9"
  EXPECT_EQ(RemplacerCpt09("401", '1'), "401");

  TReglesEditRacine r;
  r.ValCpt0 = '1';
  EXPECT_EQ(Taper(r, U"0"), "C0");
  EXPECT_EQ(Taper(r, U"0ab"), "C0AB");
  EXPECT_EQ(Taper(r, U"9"), "F9");
  r.ValCpt0 = 'C';
  EXPECT_EQ(Taper(r, U"0"), "C");
  r.Gestion09 = false;
  EXPECT_EQ(Taper(r, U"0"), "0");
}

TEST(SaisieCompte, FiltreDesTouches) {
  TReglesEditRacine r;
  r.Taille = 8;
  // A general code as long as the limit takes no more digit; a "." passes anywhere.
  EXPECT_EQ(Taper(r, U"401000009"), "40100000");
  EXPECT_EQ(Taper(r, U"."), ".");
  EXPECT_EQ(Taper(r, U"4.", "40100000"), "40100000.");
  // A third party's code runs to 13 characters whatever the limit, letters in capitals, "_" and blanks allowed.
  EXPECT_EQ(Taper(r, U"cdupont_ sa*x"), "CDUPONT_ SAX");
  EXPECT_EQ(Taper(r, U"y", "CDUPONTMARTIN"), "CDUPONTMARTIN");
  EXPECT_EQ(Taper(r, U"\x06"), "");  // Ctrl+F
  EXPECT_EQ(Taper(r, U"#"), "");
  EXPECT_EQ(Taper(r, U"4#é"), "4");

  // The markers of a search by label, after which any key goes through.
  r.RechercheParLib = true;
  EXPECT_EQ(Taper(r, U"401+dup#é"), "401+dup#é");
  EXPECT_EQ(Taper(r, U"*dupont"), "*dupont");
  EXPECT_EQ(Taper(r, U"4*"), "4");
  r.RechercheParLib = false;
  EXPECT_EQ(Taper(r, U"401+"), "401");

  // The selection goes before the key is tested.
  TEtatSaisie etat{"40100000", 3, 3, 5};
  EXPECT_EQ(r.TraiterTouche(etat, U'1'), U'1');
  EXPECT_EQ(etat.Texte, "401");
  EXPECT_EQ(etat.Curseur, 3);
  EXPECT_EQ(PosiCarIntitule("*A"), 1);
  EXPECT_EQ(PosiCarIntitule("401+A"), 4);
  EXPECT_EQ(PosiCarIntitule("é+"), 2);
  EXPECT_EQ(PosiCarIntitule("401"), 0);
}

TEST(SaisieCompte, CompletionDuCodeTape) {
  TCompletionCompte c;
  c.Zeros = true;
  c.Taille = 8;
  std::vector<std::string> cherches;
  c.ChargerListe = [&](const std::string& Texte) {
    cherches.push_back(Texte);
    return Texte == "40" || Texte == "401" ? std::string("40110000") : Texte == "6" ? std::string("601000") : std::string();
  };
  EXPECT_EQ(CompleterCompteSaisi("401", c), "40110000");
  EXPECT_EQ(CompleterCompteSaisi("6", c), "6");  // one character: neither the list nor the zeros
  EXPECT_EQ(CompleterCompteSaisi("62", c), "62000000");
  EXPECT_EQ(CompleterCompteSaisi("CDU", c), "CDU");
  c.PremierCodeListe = "401";
  cherches.clear();
  EXPECT_EQ(CompleterCompteSaisi("401", c), "40100000");  // the list already answers: no search
  EXPECT_TRUE(cherches.empty());
  c.PremierCodeListe.clear();
  c.ChargerListe = [](const std::string&) { return std::string("512000"); };
  EXPECT_EQ(CompleterCompteSaisi("41", c), "41000000");  // a proposal that does not begin with the text
  c.CptExistant = true;
  EXPECT_EQ(CompleterCompteSaisi("41", c), "512000");
  c.TableCompteVide = true;
  EXPECT_EQ(CompleterCompteSaisi("41", c), "");
  c.CptExistant = false;
  EXPECT_EQ(CompleterCompteSaisi("41", c), "41000000");
  c.RechercheInc = false;
  c.Zeros = false;
  EXPECT_EQ(CompleterCompteSaisi("41", c), "41");
}

TEST(SaisieCompte, TexteDeLaRecherche) {
  EXPECT_EQ(RequeteListeComptes("", ToutesCategories, "", true), "");
  EXPECT_EQ(RequeteListeComptes("\b", ToutesCategories, "", true), "");
  EXPECT_EQ(RequeteListeComptes("41", ToutesCategories, "", true),
            "SELECT TOP 50 CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE AND CPT_CODE LIKE \"41*\" ORDER BY CPT_CODE");
  EXPECT_EQ(RequeteListeComptes("*du\"p", Categorie(ccFournisseurs) | Categorie(ccGeneraux), "CPT_ACT = 'O'", false),
            "SELECT TOP 50 CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE AND CPT_LIB LIKE \"*du\"\"p*\" AND "
            "CPT_CATEG IN (\"G\", \"F\") AND (CPT_ACT = 'O') AND CPT_INTERDIT_SAISIE = FALSE ORDER BY "
            "IIF(UCASE(MID(CPT_LIB, 1, 4)) = UCASE(\"du\"\"p\"), 0, 1), CPT_LIB");
  EXPECT_EQ(RequeteListeComptes("4\"0*+#?", 0, "", true),
            "SELECT TOP 50 CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE AND CPT_CODE LIKE \"4\"\"0[*]*\" AND "
            "CPT_LIB LIKE \"*[#][?]*\" AND CPT_CATEG NOT IN (\"G\", \"C\", \"F\") ORDER BY "
            "IIF(UCASE(MID(CPT_LIB, 1, 2)) = UCASE(\"#?\"), 0, 1), CPT_LIB");
}

TEST(SaisieCompte, CaracteresDuNumero) {
  EXPECT_TRUE(CaracteresCompteAutorises("cdupont é._ 1*"));
  EXPECT_FALSE(CaracteresCompteAutorises("401-"));
  EXPECT_FALSE(CaracteresCompteAutorises("401#"));
}

}  // namespace
