// Field conversions of the generic interface files (see the header). Amount texts travel as texts between
// the routines, as the interchange fields want them: the side codes and widths are built on the text, and a
// value is read only where a rule compares or nets amounts.
#include "integration/generique/U_ConversionsGeneriques.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "ui/TListeErreurs.h"

namespace kel {

namespace {

// Widths count UTF-8 characters, not bytes, so an accented letter fills one position of a field.
size_t NbCar(const std::string& s) { return utf8::Longueur(s); }

// Pads without cutting: a longer text comes back whole, so callers that need an exact width cut it
// first.
std::string CompleterDroite(const std::string& s, size_t n, char c = ' ') {
  const size_t lg = NbCar(s);
  return lg >= n ? s : s + std::string(n - lg, c);
}

std::string CompleterGauche(const std::string& s, size_t n, char c) {
  const size_t lg = NbCar(s);
  return lg >= n ? s : std::string(n - lg, c) + s;
}

std::string Fin(const std::string& s, size_t n) {
  const size_t lg = NbCar(s);
  return lg <= n ? s : utf8::Milieu(s, lg - n, n);
}

// A number too long for its field: keeping its last digits would change it without a word.
[[noreturn]] void NombreTropLong(const std::string& s, size_t n) {
  throw EConvertError(Format("La valeur \"%s\" dépasse les %d chiffres de sa zone.", KELChaine::Tronquer(s, 40, false),
                             static_cast<int>(n)));
}

// Fitted to n characters: the last n of a longer text, zero-padded on the left. The text is a number: what a
// longer one loses must be leading zeros, else EConvertError (a damaged field, or one its neighbours ran over).
std::string Ajuster(const std::string& s, size_t n) {
  // With n = 14, "1250" gives "00000000001250", and a 16-character text passes if its first two
  // characters are "00". An empty text becomes n zeros.
  const size_t lg = NbCar(s);
  if (lg > n && utf8::Debut(s, lg - n).find_first_not_of('0') != std::string::npos) NombreTropLong(s, n);
  return CompleterGauche(Fin(s, n), n, '0');
}

// Works byte by byte, which is sound on UTF-8 as long as c is ASCII: such a byte does not occur
// inside a multi-byte character.
std::string SansCaractere(const std::string& s, char c) {
  std::string r;
  r.reserve(s.size());
  for (char x : s)
    if (x != c) r += x;
  return r;
}

std::string RemplacerCar(std::string s, char ancien, char nouveau) {
  for (char& x : s)
    if (x == ancien) x = nouveau;
  return s;
}

bool Contient(const std::string& s, char c) { return s.find(c) != std::string::npos; }

// "." as the decimal comma, blanks removed.
std::string PreparerBase(const std::string& s) { return SansCaractere(RemplacerCar(s, '.', ','), ' '); }

// The common preparation of the amount forms: the base, then the hundredths of a decimal text.
std::string PreparerMontant(const std::string& s, bool Cent) {
  // Cent means the text is already in hundredths, so it is cleaned and not scaled: "12.5" gives
  // "1250" without Cent, while "1250" with Cent stays "1250". An empty text stays empty, and
  // Valeur later reads it as 0.
  std::string t = PreparerBase(s);
  if (!Cent && !t.empty()) t = MontantEnCentimes(t);
  return t;
}

// A text of hundredths (digits, perhaps a comma for the zero "0,00") as a value; an empty text is 0.
Currency Valeur(const std::string& s) {
  if (Trim(s).empty()) return Currency();
  return StrToCurr(s);
}

// Compares by value, so a blank text, "0,00" and a row of zeros all count as nil.
bool EstNul(const std::string& s) { return Valeur(s) == Currency(); }

// The whole number of hundredths of a value held in hundredths.
std::string EntierTexte(Currency c) {
  // The sign is dropped here, so the caller must already have turned it into a side code or a
  // choice of field. Brut counts ten-thousandths, hence the division by Echelle.
  const int64_t brut = c.Brut() < 0 ? -c.Brut() : c.Brut();
  return std::to_string(brut / Currency::Echelle);
}

// Zoned decimal of an amount text in hundredths.
std::string Zone(const std::string& Centimes, int32_t Largeur) {
  // The text counts hundredths while the zoned conversion takes the amount itself: "1250" is read
  // as 1250, and dividing its raw value by 100 leaves 12.50.
  const Currency c = Valeur(Centimes);
  const std::string zone = KELCobol::Convertir(Currency::DepuisBrut(c.Brut() / 100), Largeur);
  if (zone.size() > static_cast<size_t>(Largeur)) NombreTropLong(Centimes, static_cast<size_t>(Largeur));
  return zone;
}

bool DebuteParUnDe(const std::string& s, const char* lettres) {
  return !s.empty() && std::string_view(lettres).find(s[0]) != std::string_view::npos;
}

// Byte order with both bounds included, not numeric order: "4110" lies in "411" to "4119", but
// "411999" does not, since a longer text sorts after its own beginning. With both bounds empty, no
// non-empty account is inside.
bool DansTranche(const std::string& a, const std::string& deb, const std::string& fin) {
  return deb <= a && a <= fin;
}

// The one state of the unit: DefinirTypesReglement fills the list and ModeReglementIN reads it.
std::vector<std::string>& TypesReglement() {
  static std::vector<std::string> liste;
  return liste;
}

// The letter at index i is the code of the mode at index i in the list, so the order of these
// letters is part of the interchange.
constexpr const char* LettresReglement = "RXCOTVPLENB";

}  // namespace

// ---- Accounts ---------------------------------------------------------------------------------------------

std::string AffecterCompteTranche(const std::string& Compte, const std::string& Deb1, const std::string& Fin1,
                                  const std::string& Prefixe1, const std::string& Deb2, const std::string& Fin2,
                                  const std::string& Prefixe2, bool Radical) {
  // With range start "411" and prefix "C", account "41100123" gives "C41100123", or "C00123" with
  // Radical. Under Radical, an account no longer than the range start leaves the prefix alone.
  auto affecter = [&](const std::string& deb, const std::string& prefixe) {
    if (!Radical) return prefixe + Compte;
    const size_t n = NbCar(deb);
    return prefixe + (NbCar(Compte) > n ? utf8::Milieu(Compte, n, std::string::npos) : std::string());
  };
  // Range 1 wins where the ranges overlap, so the caller sets the priority by the order in which
  // it passes them.
  if (DansTranche(Compte, Deb1, Fin1)) return affecter(Deb1, Prefixe1);
  if (DansTranche(Compte, Deb2, Fin2)) return affecter(Deb2, Prefixe2);
  if (DebuteParUnDe(Compte, "CFG09")) return Compte;
  return "G" + Compte;
}

std::string ClasserCompte(const std::string& Compte, const std::string& CptCDeb, const std::string& CptCFin,
                          const std::string& CptFDeb, const std::string& CptFFin) {
  // The ranges come before the leading letter: an account beginning with "F" is still classed "C"
  // if it sorts inside the customers range.
  if (DansTranche(Compte, CptCDeb, CptCFin)) return "C";
  if (DansTranche(Compte, CptFDeb, CptFFin)) return "F";
  if (DebuteParUnDe(Compte, "CFG")) return Compte.substr(0, 1);
  if (DebuteParUnDe(Compte, "09")) return std::string();
  return "G";
}

std::string ConvertirCompte(const std::string& Compte, const std::string& CptCDeb, const std::string& CptCFin,
                            const std::string& CptFDeb, const std::string& CptFFin, const std::string& PrefixeClient,
                            const std::string& PrefixeFournisseur, const std::string& Auxiliaire, bool SupprZero,
                            bool Radical) {
  std::string a = Trim(Compte);
  if (a.empty()) return std::string(13, ' ');
  const std::string cDeb = Trim(CptCDeb), cFin = Trim(CptCFin), fDeb = Trim(CptFDeb), fFin = Trim(CptFFin);
  // A single declared bound is enough to switch to the range rules. Without one, the account is
  // left as it is, apart from the "G" put before a leading 1 to 8.
  if (!cDeb.empty() || !cFin.empty() || !fDeb.empty() || !fFin.empty()) {
    // Quotes and inner blanks must go before the range tests, because as bytes they would shift
    // the account's place in the order.
    a = SansCaractere(SansCaractere(a, ' '), '"');
    const std::string aux = Trim(Auxiliaire);
    const std::string prefC = Trim(PrefixeClient), prefF = Trim(PrefixeFournisseur);
    // The range with the longer start is tried first, as the narrower one: with customers from "4"
    // and suppliers from "401", account "401DUP" is tested as a supplier first. At equal lengths
    // customers come first.
    auto essayerParDebuts = [&](const std::string& code) {
      if (NbCar(cDeb) < NbCar(fDeb)) return AffecterCompteTranche(code, fDeb, fFin, "F", cDeb, cFin, "C", Radical);
      return AffecterCompteTranche(code, cDeb, cFin, "C", fDeb, fFin, "F", Radical);
    };
    if (aux.empty()) {
      // Without an auxiliary code there is nothing to build from: the account itself is placed, also when
      // the layout declares prefixes.
      a = essayerParDebuts(a);
    } else if (!prefC.empty() || !prefF.empty()) {
      // The declared prefix of the auxiliary code is exchanged for the start of its range: prefix
      // "CL", start "411" and code "CLDUPONT" give "411DUPONT". The customer prefix is tested
      // first, and a code with neither prefix is placed as it is.
      std::string code = aux;
      if (!prefC.empty() && code.compare(0, prefC.size(), prefC) == 0)
        code = cDeb + code.substr(prefC.size());
      else if (!prefF.empty() && code.compare(0, prefF.size(), prefF) == 0)
        code = fDeb + code.substr(prefF.size());
      // Here the lengths of the prefixes, not those of the range starts, decide which range is
      // tried first.
      if (NbCar(prefC) < NbCar(prefF))
        a = AffecterCompteTranche(code, fDeb, fFin, "F", cDeb, cFin, "C", Radical);
      else
        a = AffecterCompteTranche(code, cDeb, cFin, "C", fDeb, fFin, "F", Radical);
    } else {
      // Without prefixes, the class of the account chooses the range start put before the
      // auxiliary code: "411000" with "DUPONT" gives "411DUPONT" when customers start at "411". If
      // the class is neither "C" nor "F", the account itself is used and the auxiliary code is
      // ignored.
      const std::string classe = ClasserCompte(a, cDeb, cFin, fDeb, fFin);
      if (classe == "C")
        a = cDeb + aux;
      else if (classe == "F")
        a = fDeb + aux;
      a = AffecterCompteTranche(a, cDeb, cFin, "C", fDeb, fFin, "F", Radical);
    }
  } else if (!a.empty() && a[0] >= '1' && a[0] <= '8') {
    a = "G" + a;
  }
  // Must run before the padding, as trailing blanks would hide the zeros. General accounts keep
  // theirs, while "C4110" becomes "C411".
  if (SupprZero && !a.empty() && a[0] != 'G')
    while (!a.empty() && a.back() == '0') a.pop_back();
  // The 13 characters include the class letter, and a longer code loses its end.
  return CompleterDroite(utf8::Debut(a, 13), 13);
}

std::string AdapterLongueurCompte(const std::string& Code, int32_t Longueur) {
  std::string c = Trim(Code);
  const size_t l = Longueur < 0 ? 0 : static_cast<size_t>(Longueur);
  // The length counts the class letter too: with Longueur 6, "G6060000" becomes "G60600". Removal
  // stops at the first other character, so the code may stay longer than asked. Codes beginning
  // with C or F are left alone.
  if (!DebuteParUnDe(c, "CF") && NbCar(c) > l && !c.empty() && (c.back() == '0' || c.back() == ' ')) {
    while (NbCar(c) > l && !c.empty() && (c.back() == '0' || c.back() == ' ')) c.pop_back();
  }
  return CompleterDroite(c, 13);
}

// ---- Amounts ----------------------------------------------------------------------------------------------

std::string NettoyerMontant(const std::string& Texte) {
  const std::string t = Trim(Texte);
  if (t.empty() || t == "0") return Texte;
  std::string r = StringReplace(Texte, "\u00A0", "", rfReplaceAll);
  return StringReplace(r, "\u00E1", "", rfReplaceAll);
}

std::string MontantEnCentimes(const std::string& Texte) {
  // Rounding comes first because the integer division below truncates: "12,509" gives 1251, where
  // truncation alone would give 1250.
  const Currency v = StrToCurr(Trim(Texte)).Arrondir(2);
  // An amount that rounds to zero also loses its minus sign here.
  if (v == Currency()) return "0,00";
  const int64_t centimes = v.Brut() / 100;
  return std::to_string(centimes);
}

std::string MontantSigneIN(const std::string& Montant, bool Cent) {
  std::string t = PreparerBase(Montant);
  std::string code = "0";
  // The minus is read before the scaling and overwritten with a zero, so that the field holds
  // digits: "-12,5" gives code "1" followed by "00000000001250".
  if (Contient(t, '-')) {
    t = RemplacerCar(t, '-', '0');
    code = "1";
  }
  if (!Cent && !t.empty()) t = MontantEnCentimes(t);
  return code + Ajuster(t, 14);
}

std::string MontantSensIN(const std::string& CodeLu, const std::string& Montant, const std::string& ValeurDebit,
                          bool Cent) {
  std::string t = PreparerMontant(Montant, Cent);
  const bool negatif = Contient(t, '-');
  if (negatif) t = RemplacerCar(t, '-', '0');
  // The case of the side code does not matter, and whatever differs from ValeurDebit, a blank
  // included, counts as credit.
  const bool debit = AnsiUpperCase(CodeLu) == AnsiUpperCase(ValeurDebit);
  // A negative amount stays on its own side and is marked by the code, 2 for debit and 3 for
  // credit, instead of moving to the other side.
  const std::string code = debit ? (negatif ? "2" : "0") : (negatif ? "3" : "1");
  return code + Ajuster(t, 14);
}

std::string MontantDebitCreditIN(const std::string& Debit, const std::string& Credit, bool Cent) {
  // Splits each amount into a sign flag and 14 unsigned positions, so that the comparisons below
  // work on magnitudes.
  auto preparer = [Cent](const std::string& s, bool& negatif) {
    std::string t = PreparerMontant(s, Cent);
    negatif = Contient(t, '-');
    t = RemplacerCar(RemplacerCar(t, '-', '0'), ' ', '0');
    return Ajuster(SansCaractere(t, '"'), 14);
  };
  bool negC = false, negD = false;
  const std::string c = preparer(Credit, negC);
  const std::string d = preparer(Debit, negD);
  const std::string codeC = negC ? "3" : "1";
  const std::string codeD = negD ? "2" : "0";
  const Currency vd = Valeur(d), vc = Valeur(c);
  if (vd > Currency() && vc > Currency()) {
    // With both columns filled, the signs come back for the net, and the larger magnitude decides
    // the side, reversed if that amount was negative. Debit "-100" and credit "30" net to -13000
    // hundredths and give credit code "1" with "00000000013000".
    const Currency net = (negD ? -vd : vd) - (negC ? -vc : vc);
    std::string code;
    if (vd >= vc)
      code = negD ? "1" : "0";
    else
      code = negC ? "0" : "1";
    // Amounts that cancel out give a debit of zero: code "0" and 14 zeros.
    if (net == Currency()) return std::string(15, '0');
    return code + Ajuster(EntierTexte(net), 14);
  }
  if (vd > Currency()) return codeD + d;
  // Also reached when both columns are zero, which therefore carry a credit code.
  return codeC + c;
}

std::string MontantCote(int32_t Cote, const std::string& Montant, bool Cent) {
  std::string t = PreparerMontant(Montant, Cent);
  std::string code = Cote == 0 ? "0" : "1";
  // Unlike MontantSensIN, a negative amount changes side: "-12,5" with Cote 0 gives code "1" and
  // the positive amount.
  if (Contient(t, '-')) {
    t = SansCaractere(t, '-');
    code = Cote == 0 ? "1" : "0";
  }
  const std::string m = Ajuster(t, 14);
  if (EstNul(m)) return std::string();
  return code + m;
}

std::string MontantSigneCobol(const std::string& Montant, bool Cent) {
  std::string t = PreparerMontant(Montant, Cent);
  // The sign chooses the field: a positive or zero amount fills the first zone, and a negative one
  // goes without its sign into the second.
  if (!Contient(t, '-')) return Zone(t, 12) + Zone("0", 12);
  t = SansCaractere(t, '-');
  return Zone("0", 12) + Zone(t, 12);
}

std::string MontantSensCobol(const std::string& CodeLu, const std::string& Montant, const std::string& ValeurDebit,
                             bool Cent) {
  const std::string t = PreparerMontant(Montant, Cent);
  // The code must match exactly, case included, unlike in MontantSensIN. A minus stays in the
  // text, so the zoned conversion receives a negative value.
  if (CodeLu == ValeurDebit) return Zone(t, 12) + Zone("0", 12);
  return Zone("0", 12) + Zone(t, 12);
}

std::string MontantDebitCreditCobol(const std::string& Debit, const std::string& Credit, bool Cent) {
  // The two columns are converted independently, with no netting between them, unlike in
  // MontantDebitCreditIN.
  return Zone(PreparerMontant(Debit, Cent), 12) + Zone(PreparerMontant(Credit, Cent), 12);
}

std::string CumulSigne(const std::string& Montant, bool Cent) {
  std::string t = PreparerBase(Montant);
  // A plain "0" skips the scaling, whose zero text "0,00" would bring a comma into the field.
  if (!Cent && !t.empty() && t != "0") t = MontantEnCentimes(t);
  const std::string zeros(18, '0');
  if (!Contient(t, '-')) return Ajuster(t, 18) + zeros;
  return zeros + Ajuster(RemplacerCar(t, '-', '0'), 18);
}

std::string CumulSens(const std::string& CodeLu, const std::string& Montant, const std::string& ValeurDebit, bool Cent) {
  // This form is zoned over 18 characters, whereas CumulSigne and CumulDebitCredit write plain
  // digits.
  const std::string champ = Zone(PreparerMontant(Montant, Cent), 18);
  const std::string zeros(18, '0');
  if (CodeLu == ValeurDebit) return champ + zeros;
  return zeros + champ;
}

std::string CumulDebitCredit(const std::string& Debit, const std::string& Credit, bool Cent) {
  auto preparer = [Cent](const std::string& s, bool& negatif) {
    const std::string t = PreparerMontant(s, Cent);
    negatif = Contient(t, '-');
    return RemplacerCar(RemplacerCar(t, '-', '0'), ' ', '0');
  };
  bool negD = false, negC = false;
  const Currency d = Valeur(preparer(Debit, negD));
  const Currency c = Valeur(preparer(Credit, negC));
  const Currency net = d - c;
  if (net == Currency()) return std::string(36, '0');
  std::string code;
  if (d >= c)
    code = negD ? "1" : "0";
  else
    code = negC ? "0" : "1";
  const std::string m = Ajuster(EntierTexte(net), 18);
  const std::string zeros(18, '0');
  // The net fills one field and zeros the other: debit "100" and credit "30" put 7000 hundredths
  // in the first 18 characters.
  return code == "0" ? m + zeros : zeros + m;
}

// ---- Dates ------------------------------------------------------------------------------------------------

std::string DateAAMMJJ(const std::string& Annee, const std::string& Mois, const std::string& Jour) {
  std::string a = Trim(Annee), m = Trim(Mois), j = Trim(Jour);
  if (NbCar(m) == 1) m = "0" + m;
  if (NbCar(j) == 1) j = "0" + j;
  // A year of four digits keeps its third and fourth: "2024", "3" and "7" give "240307". Nothing
  // is validated here, and three empty parts give "000000".
  if (NbCar(a) > 3) a = utf8::Milieu(a, 2, 2);
  return CompleterDroite(a + m + j, 6, '0');
}

bool ConvertirDateLigne(std::string& Annee, std::string& Mois, std::string& Jour, int32_t NumLigne,
                        int32_t ModeHisto, std::string& TypeLigne, TListeErreurs* Erreurs, TDateTime DebutExercice) {
  Annee = Trim(Annee);
  Mois = Trim(Mois);
  Jour = Trim(Jour);
  int32_t a = 0, m = 0, j = 0;
  // Catches unreadable parts and values out of range before EncodeDate. The length of the month is
  // not tested here, so 31 February gets past this point.
  const bool valide = TryStrToInt(Annee, a) && TryStrToInt(Mois, m) && TryStrToInt(Jour, j) && Mois != "00" &&
                      Jour != "00" && m >= 1 && m <= 12 && j >= 1 && j <= 31;
  if (!valide) {
    if (Erreurs != nullptr)
      Erreurs->Ajouter(Format("La date %s n'est pas correcte!", Jour + "/" + Mois + "/" + Annee));
    return false;
  }
  if (NbCar(Annee) < 4) {
    // Two-digit years turn at 50: "50" becomes 1950 and "49" becomes 2049.
    Annee = (a >= 50 ? "19" : "20") + Annee;
    a = StrToInt(Annee);
  }
  const TDateTime date = EncodeDate(a, m, j);
  // ModeHisto matters just for lines dated before the exercise; a line dated on its first day
  // already counts as current.
  if (date >= DebutExercice) {
    TypeLigne = "2";
  } else if (ModeHisto == mhRefuser) {
    if (Erreurs != nullptr)
      Erreurs->Ajouter(Format("Ligne n°%d au %s: L'historique n'ayant pas été supprimé, impossibilité de reprendre "
                              "cette ligne dont la date antérieure au début de l'exercice",
                              NumLigne, FormatDateTime("dd/mm/yyyy", date)));
    return false;
  } else if (ModeHisto == mhRedater) {
    // The three parts are replaced by the exercise start, while date keeps the line's own date for
    // the message.
    TypeLigne = "2";
    int32_t ad = 0, md = 0, jd = 0;
    DecodeDate(DebutExercice, ad, md, jd);
    Annee = std::to_string(ad);
    Mois = std::to_string(md);
    Jour = std::to_string(jd);
    if (Erreurs != nullptr)
      Erreurs->Ajouter(Format("Ligne n°%d au %s: l'écriture étant antérieure au début d'exercice elle est reprise "
                              "au premier jour de l'exercice.",
                              NumLigne, FormatDateTime("dd/mm/yyyy", date)));
  } else {
    // Any mode other than the two above keeps the original date and marks the line as history.
    TypeLigne = "H";
  }
  Annee = utf8::Milieu(Annee, 2, 2);
  // The day is not padded here; DateAAMMJJ does that when it assembles the date.
  if (NbCar(Mois) == 1) Mois = "0" + Mois;
  return true;
}

// ---- Texts and codes --------------------------------------------------------------------------------------

std::string PieceSur5(const std::string& Texte) {
  const std::string t = Trim(Texte);
  // A longer reference keeps its end, so "FA001234" gives "01234".
  return NbCar(t) <= 5 ? CompleterDroite(t, 5) : Fin(t, 5);
}

std::string PieceSur8(const std::string& Texte) {
  const std::string t = Trim(Texte);
  return NbCar(t) <= 8 ? CompleterDroite(t, 8) : Fin(t, 8);
}

std::string PieceSur16(const std::string& Texte, bool Troncage) {
  const std::string t = Trim(Texte);
  if (NbCar(t) <= 16) return CompleterDroite(t, 16);
  // Troncage keeps the beginning of a longer reference; otherwise its end is kept.
  return Troncage ? utf8::Debut(t, 16) : Fin(t, 16);
}

std::string LibelleSur30(const std::string& Texte) { return CompleterDroite(utf8::Debut(Trim(Texte), 30), 30); }

std::string LibelleSur64(const std::string& Texte) { return CompleterDroite(utf8::Debut(Trim(Texte), 64), 64); }

std::string CodeSur5(const std::string& Texte, bool GarderFin) {
  // Inner blanks go before the count: "A B C" becomes "ABC" and is then padded to 5.
  const std::string t = SansCaractere(Trim(Texte), ' ');
  const size_t n = NbCar(t);
  if (n == 5) return t;
  if (n < 5) return CompleterDroite(t, 5);
  return GarderFin ? Fin(t, 5) : utf8::Debut(t, 5);
}

std::string PremierCaractere(const std::string& Texte) { return utf8::Debut(SansCaractere(Texte, ' '), 1); }

std::string CodeJournalIN(const std::string& Texte) {
  const std::string t = Trim(Texte);
  std::string r;
  size_t pos = 0;
  while (pos < t.size()) {
    char32_t c = utf8::Lire(t, pos);
    // Only unaccented letters are raised to capitals; an accented one becomes "_" below, so "vté"
    // gives "VT_" and a blank.
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    const bool garde = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || c == U'_' || c == U'#' || c == U'\b';
    utf8::Ajouter(r, garde ? c : U'_');
  }
  if (r.empty()) return "#INT";
  if (NbCar(r) >= 5) return utf8::Debut(r, 4);
  return CompleterDroite(r, 4);
}

// Neither trimmed nor padded: the default applies to a strictly empty text, and a short code keeps
// its length.
std::string CodeUnite(const std::string& Texte) { return Texte.empty() ? "#UNI" : utf8::Debut(Texte, 5); }

std::string CodeSection20(const std::string& Texte) {
  const std::string t = AnsiUpperCase(Trim(Texte));
  std::string r;
  size_t pos = 0;
  while (pos < t.size()) {
    const char32_t c = utf8::Lire(t, pos);
    // "#" is not kept here, unlike in CodeJournalIN, and inner blanks become "_": "AB 12" gives
    // "AB_12". An empty text gives 20 blanks, with no default code.
    const bool garde = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || c == U'_' || c == U'\b';
    utf8::Ajouter(r, garde ? c : U'_');
  }
  return CompleterDroite(utf8::Debut(r, 20), 20);
}

std::string NombreSur12(const std::string& Texte, int32_t Decimales) {
  if (Texte.empty()) return std::string();
  const std::string t = RemplacerCar(SansCaractere(Texte, ' '), '.', ',');
  // A blank field of a fixed-width line holds no number, as an absent one.
  if (t.empty()) return std::string();
  const long double v = StrToFloat(t);
  // The decimals are moved into the whole part: "12,5" with 2 decimals is 1250, written
  // "000000001250".
  const long double echelle = std::pow(10.0L, Decimales);
  const long double arrondi = std::round(v * echelle);
  // Tested before llround, whose result is not defined for a value it cannot hold. The negated
  // form also refuses a NaN, for which every ordered comparison is false.
  if (!(std::fabs(arrondi) < 1e12L)) NombreTropLong(Texte, 12);
  const long long n = std::llround(arrondi);
  return CompleterGauche(std::to_string(n), 12, '0');
}

std::string QuantiteSur12(const std::string& Texte) {
  // Rounded before the whole part is taken, so "3,7" counts as 4 and not 3.
  const Currency q = KELChaine::ConvertirChaineEnCurr(Texte).Arrondir(0);
  return Ajuster(std::to_string(q.PartieEntiere()), 12);
}

std::string ModeReglementIN(const std::string& Texte) {
  if (Trim(Texte).empty()) return "00";
  const std::string cle = AnsiUpperCase(Texte);
  const auto& liste = TypesReglement();
  // The bound of 11 keeps the index inside LettresReglement, so later modes are not found. The
  // third mode of the list gives "C", and of two equal names the first wins.
  for (size_t i = 0; i < liste.size() && i < 11; ++i)
    if (AnsiUpperCase(liste[i]) == cle) return std::string(1, LettresReglement[i]);
  return "00";
}

void DefinirTypesReglement(const std::string& Liste) {
  auto& liste = TypesReglement();
  // Cleared before the empty test, so an empty text removes the modes and each lookup then gives
  // "00".
  liste.clear();
  if (Liste.empty()) return;
  std::string reste = Liste;
  while (true) {
    const size_t s = reste.find(';');
    if (s == std::string::npos) {
      if (!reste.empty()) liste.push_back(reste);
      break;
    }
    // An empty item is stored because it holds a position: in "CB;;CHQ", "CHQ" stays third and
    // gets the third letter. A final ";" adds nothing.
    liste.push_back(reste.substr(0, s));
    reste = reste.substr(s + 1);
  }
}

std::string RemplacerFF(const std::string& Texte) {
  if (Texte.find("\u00A0") == std::string::npos) return Texte;
  return StringReplace(Texte, "\u00A0", " ", rfReplaceAll);
}

bool LigneCoupee(const std::string& Ligne, const std::string& Precedente, const std::string& Sep, bool Fixe) {
  if (Trim(Ligne).empty() || Trim(Precedente).empty()) return false;
  // The empty separator must be diverted here: searching for it below would match the same
  // position forever.
  if (Fixe || Sep.empty()) return utf8::Longueur(Ligne) < utf8::Longueur(Precedente);
  // Fields are separators plus one, so "a;b;c" has 3. Separators inside quotes count as well.
  const auto champs = [&Sep](const std::string& L) {
    size_t n = 1;
    for (size_t p = L.find(Sep); p != std::string::npos; p = L.find(Sep, p + Sep.size())) ++n;
    return n;
  };
  return champs(Ligne) < champs(Precedente);
}

}  // namespace kel
