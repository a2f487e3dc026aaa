// The rules of the entry-side windows that read nothing of the dossier: the typing of the date and rate
// edits, the data-bound date's check, the journal list's statement, the entry grid's cell descriptions and
// column moves, the standard entries' formula texts, the intra-community number, the French bank identity
// read from an IBAN, the characters of the bank fields, and the payment modes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "entries/windows/BanquesTiers.h"
#include "entries/windows/EcrituresTypes.h"
#include "entries/windows/GrilleSaisie.h"
#include "entries/windows/ModesReglement.h"
#include "entries/windows/NoteTiers.h"
#include "entries/windows/SaisieEdits.h"
#include "entries/windows/Tiers.h"
#include "foundation/KELCodes.h"

namespace kel {
namespace {

// Types the characters one after the other, each from where the previous left the caret.
TEtatSaisieTexte Taper(TEtatSaisieTexte E, const std::string& Caracteres,
                       TSuiteTouche (*Regle)(TEtatSaisieTexte&, char32_t) = CaractereEditDate) {
  // The cast keeps a byte above 127 from being sign-extended into a huge char32_t. The rule's
  // answer is dropped, so a refused character simply leaves the typing to go on with the next one.
  // E is a copy, and the caller's state does not move.
  for (char c : Caracteres) Regle(E, static_cast<unsigned char>(c));
  return E;
}

TEST(EditDate, LesChiffresTapesDonnentLaDateSeparateursInseres) {
  // The braces give the text, the caret and the selection length. Eight digits fill the eight
  // digit places from caret 0, and neither "/" has to be typed.
  const TEtatSaisieTexte e = Taper({DateVide, 0, 0}, "12032025");
  EXPECT_EQ(e.Texte, "12/03/2025");
  EXPECT_EQ(DateEditDate(e.Texte), EncodeDate(2025, 3, 12));
  // From an empty template the day alone is completed by it.
  EXPECT_EQ(Taper({GabaritDate, 0, 0}, "1").Texte, "1_/__/____");
  EXPECT_EQ(Taper({GabaritDate, 0, 0}, "01").Texte, "01/__/____");
  // "/" after the day passes over the separator; elsewhere, and letters, are refused.
  TEtatSaisieTexte e2{"01/__/____", 2, 0};
  // The caret moves from 2 to 3, the first place of the month. The same "/" is refused there
  // because a digit is expected.
  EXPECT_EQ(CaractereEditDate(e2, '/'), TSuiteTouche::Consommee);
  EXPECT_EQ(e2.Debut, 3);
  EXPECT_EQ(CaractereEditDate(e2, '/'), TSuiteTouche::Refusee);
  EXPECT_EQ(CaractereEditDate(e2, 'a'), TSuiteTouche::Refusee);
  // The Escape character is left to the standard handling; its effect on the text belongs to
  // ToucheEditDate, tested further down.
  EXPECT_EQ(CaractereEditDate(e2, 27), TSuiteTouche::Standard);
  // A digit typed on the separator's place goes after it.
  TEtatSaisieTexte e3{"01/__/____", 2, 0};
  // From caret 2 the "0" skips the "/", lands at position 3 and leaves the caret at 4.
  CaractereEditDate(e3, '0');
  EXPECT_EQ(e3.Texte, "01/0_/____");
  EXPECT_EQ(e3.Debut, 4);
}

TEST(EditDate, EffacementEtDeplacements) {
  struct TCas {
    const char* Nom;
    int Caret;
    char32_t Caractere;  // 8 Backspace, else a key of ToucheEditDate below
    int Touche;          // -1 for a character
    const char* Texte;
    int CaretApres;
  };
  // Touche is cast to TToucheEditDate below, so 1, 2 and 3 stand for delete, right and left by the
  // order of the enumerators; reordering them would change what these rows test. In the first row,
  // Backspace at caret 3 steps over the "/" at 2, blanks the "2" at 1 and stops there. Blanking
  // never shortens the text, so the separators keep their places.
  const TCas cas[] = {{"retour après un séparateur", 3, 8, -1, "1_/03/2025", 1},
                      {"retour dans l'année", 8, 8, -1, "12/03/2_25", 7},
                      {"suppression sur un séparateur", 2, 0, 1, "12/03/2025", 2},
                      {"suppression d'un chiffre", 0, 0, 1, "_2/03/2025", 0},
                      {"droite sur le séparateur", 1, 0, 2, "12/03/2025", 3},
                      {"gauche sur le séparateur", 6, 0, 3, "12/03/2025", 4},
                      {"gauche au début", 0, 0, 3, "12/03/2025", 0}};
  for (const TCas& c : cas) {
    TEtatSaisieTexte e{"12/03/2025", c.Caret, 0};
    if (c.Touche < 0) EXPECT_EQ(CaractereEditDate(e, c.Caractere), TSuiteTouche::Consommee) << c.Nom;
    else EXPECT_EQ(ToucheEditDate(e, static_cast<TToucheEditDate>(c.Touche)), TSuiteTouche::Consommee) << c.Nom;
    EXPECT_EQ(e.Texte, c.Texte) << c.Nom;
    EXPECT_EQ(e.Debut, c.CaretApres) << c.Nom;
    // One character stays selected after every move or deletion, even when nothing else changed,
    // so that the next one typed can replace it.
    EXPECT_EQ(e.Longueur, 1) << c.Nom;
  }
  // Escape puts "00/00/0000" back over a text that is no date, and leaves a date alone.
  TEtatSaisieTexte e{"1_/03/2025", 0, 0};
  // The key is still passed on as Standard although the text has just been replaced.
  EXPECT_EQ(ToucheEditDate(e, TToucheEditDate::Echap), TSuiteTouche::Standard);
  EXPECT_EQ(e.Texte, DateVide);
}

TEST(EditDate, LectureEcritureEtValidation) {
  // An untouched template, no text, blanks and the zero date all mean "no date", and reading and
  // display must agree on the single form DateVide.
  for (const char* vide : {GabaritDate, "", "   ", TexteDateZero}) {
    EXPECT_EQ(LireTexteEditDate(vide), DateVide) << vide;
    EXPECT_EQ(TexteAfficheEditDate(vide), DateVide) << vide;
  }
  EXPECT_EQ(LireTexteEditDate("15/03/2024"), "15/03/2024");
  // 0 is the value for "no date". An unreadable text gives it too, so a caller cannot tell the two
  // apart from the value alone.
  EXPECT_EQ(DateEditDate(TexteDateZero), 0);
  EXPECT_EQ(DateEditDate("pas une date"), 0);
  EXPECT_EQ(TexteDateEditDate(0), DateVide);
  EXPECT_EQ(TexteDateEditDate(EncodeDate(2024, 2, 29)), "29/02/2024");
  // A day and a month alone are completed from the template, then refused.
  const TValidationDate partielle = ValiderTexteDate("12/03");
  EXPECT_EQ(partielle.Texte, "12/03/____");
  EXPECT_FALSE(partielle.Acceptee);
  // A text without a single digit counts as an emptied edit: it is accepted and replaced by
  // DateVide. "12/03" has digits, so it is held to being a full date.
  EXPECT_TRUE(ValiderTexteDate("no digits").Acceptee);
  EXPECT_EQ(ValiderTexteDate("no digits").Texte, DateVide);
  EXPECT_TRUE(ValiderTexteDate("01/01/2024").Acceptee);
  // The shape is right but February has no 31st, so the check goes by the calendar and not only by
  // the places filled.
  EXPECT_FALSE(ValiderTexteDate("31/02/2024").Acceptee);
}

TEST(DBEditDate, AnneeSurDeuxChiffresEtDateVide) {
  // The part after the last ";" is the blank character of the mask, here "_". It must match the
  // one in the text for an unfilled place to be recognised.
  const std::string masque = "!99/99/0000;1;_";
  // The two blanks after "24" mark a year typed with two digits, which becomes 2024.
  EXPECT_EQ(TexteValidationDBEditDate("15/03/24__", masque), "15/03/2024");
  // An empty date becomes TexteDateZero here, where the plain date edit gives DateVide.
  EXPECT_EQ(TexteValidationDBEditDate("__/__/____", masque), TexteDateZero);
  EXPECT_EQ(TexteValidationDBEditDate(DateVide, masque), TexteDateZero);
  EXPECT_EQ(TexteValidationDBEditDate("15/03/2024", masque), "15/03/2024");
  // Without a blank character in the mask, the blank is a space.
  EXPECT_EQ(TexteValidationDBEditDate("  /  /    ", "!99/99/0000;1"), TexteDateZero);
}

TEST(EditTaux, AffichageValidationEtFrappe) {
  // A whole rate is shown with two decimals, while 5.5 keeps its single one. The last argument
  // decides whether a zero shows as nothing or as "0,00".
  EXPECT_EQ(TexteTaux(20, false, false), "20,00");
  EXPECT_EQ(TexteTaux(5.5, false, false), "5,5");
  EXPECT_EQ(TexteTaux(0, false, true), "");
  EXPECT_EQ(TexteTaux(0, false, false), "0,00");
  EXPECT_EQ(TexteTaux(TauxVide(), true, false), "");
  // On entering the edit the padding decimals go, so "20,00" is edited as "20". A lone "-" is
  // kept, as the start of a negative rate.
  EXPECT_EQ(TexteEntreeTaux("20,00", 20, false), "20");
  EXPECT_EQ(TexteEntreeTaux("", TauxVide(), true), "");
  EXPECT_EQ(TexteEntreeTaux("-", 0, false), "-");
  // 7 is expected by no check below, so the first one proves that the rate was really written.
  double taux = 7;
  EXPECT_TRUE(ValiderTexteTaux("", true, taux));
  // TauxVide() is compared with EXPECT_EQ, so it has to be an ordinary number: a NaN would not
  // equal itself.
  EXPECT_EQ(taux, TauxVide());
  EXPECT_TRUE(ValiderTexteTaux("-", false, taux));
  EXPECT_EQ(taux, 0);
  EXPECT_TRUE(ValiderTexteTaux("19,6", false, taux));
  EXPECT_DOUBLE_EQ(taux, 19.6);
  EXPECT_FALSE(ValiderTexteTaux("abc", false, taux));
  // A refused text leaves the last good rate, 19.6, in place.
  EXPECT_DOUBLE_EQ(taux, 19.6);
  // "." is the separator once; an empty or wholly selected text becomes "0,".
  EXPECT_EQ(Taper({"", 0, 0}, ".5", CaractereEditTaux).Texte, "0,5");
  // The first "." turns into "," and the second changes nothing, since the text already has its
  // separator.
  EXPECT_EQ(Taper({"12", 2, 0}, ".3.", CaractereEditTaux).Texte, "12,3");
  TEtatSaisieTexte tout{"12,3", 0, 4};
  EXPECT_EQ(CaractereEditTaux(tout, ','), TSuiteTouche::Consommee);
  EXPECT_EQ(tout.Texte, "0,");
  // An eleventh decimal is refused; a "-" only at the start.
  TEtatSaisieTexte dix{"1,0123456789", 12, 0};
  EXPECT_EQ(CaractereEditTaux(dix, '1'), TSuiteTouche::Refusee);
  TEtatSaisieTexte signe{"12", 1, 0};
  EXPECT_EQ(CaractereEditTaux(signe, '-'), TSuiteTouche::Refusee);
  signe.Debut = 0;
  EXPECT_EQ(CaractereEditTaux(signe, '-'), TSuiteTouche::Consommee);
  EXPECT_EQ(signe.Texte, "-12");
  EXPECT_EQ(CaractereEditTaux(signe, 'x'), TSuiteTouche::Refusee);
  // Backspace is left to the control here, whereas the date edit consumes it to protect its
  // separators.
  EXPECT_EQ(CaractereEditTaux(signe, 8), TSuiteTouche::Standard);
}

TEST(EditJournal, RequeteDesNaturesEtTypes) {
  // Natures and types are bit sets, and each bit present adds one OR term. The comparison is
  // exact, down to the space before the closing bracket.
  EXPECT_EQ(RequeteJournaux(Bit(njAchat) | Bit(njVente), Bit(tjPiece), false),
            "SELECT JNL_CODE, JNL_LIB, JNL_DER_ANNEE, JNL_DER_MOIS, JNL_NATURE, JNL_TYPE FROM JOURNAL WHERE (JNL_TYPE = "
            "\"P\") AND ((JNL_NATURE = 1) OR (JNL_NATURE = 2) ) ORDER BY JNL_CODE");
  EXPECT_EQ(RequeteJournaux(Bit(njODSituation), TousTypesJnl, true),
            "SELECT JNL_CODE, JNL_LIB, JNL_DER_ANNEE, JNL_DER_MOIS, JNL_NATURE, JNL_TYPE FROM JOURNAL WHERE ((JNL_TYPE = "
            "\"P\") OR (JNL_TYPE = \"B\")) AND ((JNL_NATURE = 5) ) AND JNL_IVOLTA = TRUE ORDER BY JNL_CODE");
  // An empty set of natures or of types gives no statement at all, so the caller must handle ""
  // before running a query.
  EXPECT_EQ(RequeteJournaux(0, TousTypesJnl, false), "");
  EXPECT_EQ(RequeteJournaux(ToutesNaturesJnl, 0, false), "");
  EXPECT_EQ(LibelleListeJournal("Achats", 3, 2024), "Achats (03/2024)");
  // Month 0 means there is no last period to show, and the year is then left out too.
  EXPECT_EQ(LibelleListeJournal("Achats", 0, 2024), "Achats");
}

TEST(GrilleSaisie, DescriptionsDesCellules) {
  // Of the eight lines, the "#" header and the blank one are skipped, which leaves six
  // descriptions. When CHAMPCONDITION is empty the condition is tested on the column's own value,
  // as for TMP_NOTE.
  const TLstDesCol d = LireDessinColonne({"#CHAMP;CHAMPCONDITION;OPERATEUR;VALEUR;N°Icone;CouleurTexte;CouleurFond;Style;",
                                          "   ", "TMP_NOTE;;=;Vrai;0", "LE_LIB;TMP_ACTIVE;=;Faux;;$000000FF;clWhite;1",
                                          "*;ECR_COL_BLOQUE;>;;;;clRed", "TMP_NATM;;IMAGELIST;O,M,S;0,1,2",
                                          "TMP_X;;IMAGELIST;O,M;0,1,2", "TMP_Y;;~;a"});
  ASSERT_EQ(d.Count(), 6);
  std::map<std::string, std::string> ligne{{"TMP_NOTE", "Vrai"}, {"TMP_ACTIVE", "Faux"}, {"ECR_COL_BLOQUE", ""},
                                           {"TMP_NATM", "M"}, {"TMP_X", "O"}, {"TMP_Y", "a"}};
  // The map is captured by reference, so later changes to the row are seen by the next call. A
  // field it lacks, such as CPT_CODE, reads as an empty string.
  const auto lire = [&ligne](const std::string& c) { return ligne[c]; };
  TDessinCellule note = DecrireCellule(d, "TMP_NOTE", lire, false, clWindow);
  EXPECT_TRUE(note.Decrite);
  EXPECT_EQ(note.Description.Icone, 0);
  ligne["TMP_NOTE"] = "Faux";
  note = DecrireCellule(d, "TMP_NOTE", lire, false, clWindow);
  EXPECT_FALSE(note.Decrite);
  // IconeSeule stays true though the condition fails: it depends on the column having an icon, not
  // on the row's value.
  EXPECT_TRUE(note.IconeSeule);
  const TDessinCellule lib = DecrireCellule(d, "LE_LIB", lire, false, clWindow);
  EXPECT_EQ(lib.Description.CouleurTexte, 0x0000FF);
  EXPECT_EQ(lib.Description.CouleurFond, clWhite);
  EXPECT_EQ(lib.Description.Styles, fsGras);
  // An icon per value; lists of different lengths never show one; an unknown operator compares for equality.
  EXPECT_EQ(DecrireCellule(d, "TMP_NATM", lire, false, clWindow).Description.Icone, 1);
  EXPECT_EQ(d.Lire(d.TrouverChamp("TMP_NATM", 0)).Icones(), "0,1,2");
  EXPECT_FALSE(DecrireCellule(d, "TMP_X", lire, false, clWindow).Decrite);
  EXPECT_EQ(d.Lire(d.TrouverChamp("TMP_Y", 0)).Operateur, toEgale);
  EXPECT_TRUE(DecrireCellule(d, "TMP_Y", lire, false, clWindow).Decrite);
  // "*" applies to every column once its condition holds.
  ligne["ECR_COL_BLOQUE"] = "JD";
  // "JD" is greater than the empty VALEUR, so the "*" line now holds. It colours CPT_CODE, which
  // has no line of its own, and also prevails over the white background of LE_LIB.
  EXPECT_EQ(DecrireCellule(d, "CPT_CODE", lire, false, clWindow).Description.CouleurFond, clRed);
  EXPECT_EQ(DecrireCellule(d, "LE_LIB", lire, false, clWindow).Description.CouleurFond, clRed);
  EXPECT_EQ(d.TrouverChamp("TMP_NOTE", 99), -1);
  EXPECT_EQ(d.TrouverChamp("ABSENT", 0), -1);
}

TEST(GrilleSaisie, ColonneSuivanteEtEditeurs) {
  // TMP_X is switched off by its second member and TMP_RO by its third, so the caret can only stop
  // at 0, 1, 3 and 4.
  const std::vector<TEtatColonne> colonnes = {{"LE_JOUR"}, {"CPT_CODE"}, {"TMP_X", false}, {"LE_LIB"},
                                              {"LE_CRE_ORG"}, {"TMP_RO", true, true}};
  struct TCas {
    int Depart;
    bool EnAvant, Valider;
    int Index, Deplacement;
    bool Poster;
  };
  // Going forward from 4 skips 5, wraps to 0 and asks for the next row (1); going back from 0
  // wraps to 4 on the previous row (-1). Poster needs both Valider and a start on LE_CRE_ORG: from
  // 3 the move merely arrives there and nothing is posted.
  const TCas cas[] = {{0, true, false, 1, 0, false},   {1, true, false, 3, 0, false}, {4, true, false, 0, 1, false},
                      {0, false, false, 4, -1, false}, {4, true, true, 0, 1, true},   {3, true, true, 4, 0, false}};
  for (const TCas& c : cas) {
    const TColonneSuivante r = ColonneSuivante(colonnes, c.Depart, c.EnAvant, c.Valider, "LE_CRE_ORG");
    EXPECT_EQ(r.Index, c.Index) << c.Depart << c.EnAvant << c.Valider;
    EXPECT_EQ(r.Deplacement, c.Deplacement) << c.Depart << c.EnAvant << c.Valider;
    EXPECT_EQ(r.Poster, c.Poster) << c.Depart << c.EnAvant << c.Valider;
  }
  // With no editable column the search turns once and stays.
  EXPECT_EQ(ColonneSuivante({{"A", false}, {"B", true, true}}, 1, true, false, "").Index, 1);
  EXPECT_EQ(PremiereColonneActive(colonnes), 0);
  EXPECT_EQ(DerniereColonneActive(colonnes), 4);

  TChampsEditeurs champs;
  champs.ChampCpt = {"CPT_CODE"};
  // CPT_CODE is listed here as well, to show that the account editor wins over the amount editor.
  champs.ChampMt = {"LE_DEB_ORG", "CPT_CODE"};
  champs.ChampDate = {"LE_DATE"};
  EXPECT_EQ(GenreEditeur(champs, "CPT_CODE", true, false), TGenreEditeur::Compte);
  EXPECT_EQ(GenreEditeur(champs, "LE_DEB_ORG", true, false), TGenreEditeur::Montant);
  EXPECT_EQ(GenreEditeur(champs, "LE_DEB_ORG", false, false), TGenreEditeur::Aucun);
  EXPECT_EQ(GenreEditeur(champs, "LE_DEB_ORG", true, true), TGenreEditeur::Aucun);
  char32_t c = 'f';
  EXPECT_TRUE(CaractereOuvreEditeur(TGenreEditeur::Compte, c));
  // The character is passed by reference and comes back in upper case, ready to be the first one
  // in the account editor.
  EXPECT_EQ(c, U'F');
  c = 'x';
  EXPECT_FALSE(CaractereOuvreEditeur(TGenreEditeur::Montant, c));
  c = '.';
  EXPECT_TRUE(CaractereOuvreEditeur(TGenreEditeur::Taux, c));
  c = '/';
  EXPECT_TRUE(CaractereOuvreEditeur(TGenreEditeur::Date, c));
  c = '-';
  EXPECT_FALSE(CaractereOuvreEditeur(TGenreEditeur::Liste, c));
  // Both ";" and "," separate names; blanks around them are trimmed and empty entries dropped.
  EXPECT_EQ(ListeColonnesOrdonnees("LE_LIB; CPT_CODE,,"), (std::vector<std::string>{"LE_LIB", "CPT_CODE"}));
}

TEST(EcrituresTypes, FormulesEtMontantsDesMasques) {
  // The decimal point is stored as a comma, but the "..." of an account range must survive, as the
  // next two checks show.
  EXPECT_EQ(FormuleStockee(" N°1 + 2.5 "), "N°1 + 2,5");
  EXPECT_EQ(FormuleStockee("F[707...]"), "F[707...]");
  EXPECT_EQ(FormuleStockee("F[707:7071...] * 1.2"), "F[707:7071...] * 1,2");
  // CR and LF each become a space, hence the two spaces.
  EXPECT_EQ(FormuleMasqueAffichee("SOLDE\r\n/ 2"), "SOLDE  / 2");
  EXPECT_EQ(MontantMasque("12.5"), "12,50");
  EXPECT_EQ(MontantMasque("-3,456"), "-3,46");
  EXPECT_EQ(MontantMasque("x"), "");
  EXPECT_TRUE(CodeEcritureTypeReserve("tva"));
  EXPECT_FALSE(CodeEcritureTypeReserve("TVA1"));
  // The same code is the firm's VAT entry or not depending on the level it is defined at.
  EXPECT_TRUE(EstEcritureTypeTVACabinet(TNiveauParametrage::tnpCommun, "TVA"));
  EXPECT_FALSE(EstEcritureTypeTVACabinet(TNiveauParametrage::tnpDossier, "TVA"));
  EXPECT_EQ(CompteLigneType(" 607éa "), "607EA");
  EXPECT_EQ(CodeSens("Débit"), "D");
  EXPECT_EQ(CodeSens("c"), "C");
  EXPECT_EQ(LibelleSens("A"), "Automatique");
}

TEST(Tiers, NumeroIntracommunautaireEtRIB) {
  EXPECT_EQ(ComposerCEE("12", "123456789"), "FR12123456789");
  // The key always takes two places: "5" is padded with a space and "123" is cut to "12", so the
  // number after it stays aligned.
  EXPECT_EQ(ComposerCEE("5", "123456789"), "FR5 123456789");
  EXPECT_EQ(ComposerCEE("123", "123456789"), "FR12123456789");
  EXPECT_TRUE(CEEFrancaise(""));
  EXPECT_TRUE(CEEFrancaise("FR12123456789"));
  EXPECT_FALSE(CEEFrancaise("DE123456789"));
  EXPECT_EQ(CleCEE("FR12123456789"), "12");
  EXPECT_TRUE(EstCompteDAS2("6226"));
  EXPECT_FALSE(EstCompteDAS2("6011"));
  EXPECT_EQ(FiltreTiers(false, true, false), "CPT_CODE = 'C*' OR CPT_CODE = '411*'");
  EXPECT_EQ(FiltreTiers(false, false, false), "");

  std::string b = "x", g = "x", c = "x";
  // After "FR76" come 5 characters of bank, 5 of branch and 11 of account; the last two, "89", are
  // the key and are not returned.
  EXPECT_TRUE(RIBDepuisIBAN("FR7630006000011234567890189", false, b, g, c));
  EXPECT_EQ(b + "|" + g + "|" + c, "30006|00001|12345678901");
  // The "x" values are witnesses: a refused IBAN must leave all three outputs untouched.
  b = g = c = "x";
  EXPECT_FALSE(RIBDepuisIBAN("DE89370400440532013000", false, b, g, c));
  EXPECT_FALSE(RIBDepuisIBAN("FR7630006000011234567890189", true, b, g, c));
  EXPECT_EQ(b, "x");
  bool refusee = true;
  // The standard key is 97 - ((89 x 30006 + 15 x 1 + 3 x 12345678901) mod 97) = 97 - 8 = 89.
  EXPECT_EQ(CleRIB("30006", "00001", "12345678901", refusee), "89");
  EXPECT_FALSE(refusee);
  EXPECT_EQ(CleRIB("30006", "00001", "1234567890a", refusee), "");
  EXPECT_TRUE(refusee);
  // A missing part also gives no key but is not a refusal, so refusee is what separates an
  // unfinished entry from a wrong character.
  EXPECT_EQ(CleRIB("30006", "", "12345678901", refusee), "");
  EXPECT_FALSE(refusee);
  EXPECT_TRUE(RIBComplet(" 30006", "00001", "12345678901 "));
  EXPECT_FALSE(RIBComplet("3000", "00001", "12345678901"));
  char32_t k = 'a';
  CaractereDomiciliation(k);
  EXPECT_EQ(k, U'A');
  k = '_';
  CaractereIdentiteBancaire(k);
  // A character set to 0 is one the field does not take.
  EXPECT_EQ(k, 0u);
  k = '?';
  CaractereLibelleBanque(k);
  EXPECT_EQ(k, U'?');
  k = '*';
  CaractereLibelleBanque(k);
  EXPECT_EQ(k, 0u);
}

// The accounts the add dialog accepts, in an ordinary dossier and in an income-and-expense one, and the second
// third party on an account.
TEST(Tiers, ComptesAdmisALAjoutDUnTiers) {
  // Only the first sentence is compared with a literal. The whole message then serves as the
  // expected text for the other refused accounts of an ordinary dossier.
  const std::string ordinaire = RefusCompteTiers("6221", false);
  EXPECT_EQ(ordinaire.substr(0, ordinaire.find('.')), "Un tiers doit être un compte \"client\", \"fournisseur\", \"416\" ou \"411\"");
  const std::string recettes = "On ne peut créer un tiers que sur un compte \"client\", \"fournisseur\", \"416\", \"411\", "
                               "\"61\", \"62\", \"604\" ou \"7069\" !";
  const struct {
    const char* Compte;
    bool DepensesRecettes;
    bool Admis;
  } cas[] = {{"C001", false, true}, {"F001", false, true}, {"4161", false, true}, {"4110", false, true}, {"6221", false, false},
             {"512000", false, false}, {"6221", true, true}, {"6041", true, true}, {"7069", true, true}, {"7061", true, false},
             {"F001", true, true}, {"401000", true, false}};
  // An admitted account gives an empty refusal. "6221" appears with both kinds of dossier because
  // only the income-and-expense one admits it.
  for (const auto& c : cas)
    EXPECT_EQ(RefusCompteTiers(c.Compte, c.DepensesRecettes), c.Admis ? "" : (c.DepensesRecettes ? recettes : ordinaire))
        << c.Compte << " " << c.DepensesRecettes;
  EXPECT_EQ(FiltreComptesAjoutTiers(false, true),
            "CPT_COL = 'False' AND CPT_CODE = 'F*' OR CPT_CODE = 'C*' OR CPT_CODE = '416*' OR CPT_CODE = '411*' OR CPT_DAS2 = 'True'");
  // With the first argument true, the supplier and DAS2 accounts leave the filter and the CPT_ACT
  // condition comes in.
  EXPECT_EQ(FiltreComptesAjoutTiers(true, true),
            "CPT_COL = 'False' AND CPT_ACT = 'O' AND CPT_CODE = 'C*' OR CPT_CODE = '416*' OR CPT_CODE = '411*'");

  // The number is how many third parties the account already has. One is enough to refuse a
  // supplier account, while a customer account accepts another if the dossier is not published.
  EXPECT_EQ(RefusSecondTiers("F001", 0, true), "");
  EXPECT_EQ(RefusSecondTiers("F001", 1, false), "Il n'est pas possible de créer deux Tiers sur un même compte fournisseur !");
  EXPECT_EQ(RefusSecondTiers("C001", 1, false), "");
  EXPECT_EQ(RefusSecondTiers("C001", 2, true),
            "Il n'est pas possible de créer deux Tiers sur un même compte lorsque le dossier est publié sur i-Volta !");
}

TEST(Reglements, ListeEtLettresValides) {
  EXPECT_EQ(CodesReglements(), (std::vector<std::string>{"R", "A", "B", "C", "E", "L", "O", "P", "T", "V", "X"}));
  // Labels and codes run in parallel: index 6 is "O" in the list above, so inserting a code means
  // inserting its label at the same place.
  EXPECT_EQ(LibellesReglements()[6], "Ordre de virement (IBAN)");
  // "N" is a valid letter although CodesReglements() does not offer it.
  for (char c : std::string("ABCELNOPRTVX")) EXPECT_TRUE(ModeReglementValide(c)) << c;
  // The explicit length 6 keeps the final "\0" in the string, so the null character is tested too.
  // Lower-case "r" is refused although "R" is valid.
  for (char c : std::string("DFZ r\0", 6)) EXPECT_FALSE(ModeReglementValide(c)) << static_cast<int>(c);
  EXPECT_EQ(IndexTypeRelance("RELANCE PAR E-MAIL"), 0);
  EXPECT_EQ(LettreTypeRelance("Relance par courrier"), "C");
  // Case is ignored, but the label must match in full; a mere beginning gives -1.
  EXPECT_EQ(IndexTypeRelance("Relance"), -1);
}

}  // namespace
}  // namespace kel
