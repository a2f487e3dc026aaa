/*
 * Checks identifiers, dates and characters for the tax EDI, and rewrites address lines into the
 * coded form of a street-type list. The SIRET check leans on the SIREN check, and both add up
 * digits after doubling every other one. The date format check dispatches to the year and date
 * checks and turns their exceptions into a message. The address rewriting first strips the
 * repetition words, then looks for the street type, then shortens the name. The only state kept
 * between calls is one random generator per thread.
 */
#include "edi/ControlesEDI.h"

#include <cstdlib>
#include <random>

#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// An empty text is not a number here, so callers need no separate test for it.
bool Chiffres(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Anything but a digit counts as 0, which is how the leading letter of a SIREN adds nothing to the
// sum.
int ValeurChiffre(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// Gives the digit sum of the doubled digit: 7 becomes 14, then 1 + 4 = 5.
int Double(int v) {
  const int d = v * 2;
  return d >= 10 ? d / 10 + d % 10 : d;
}

bool EstCaractereMot(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The text reduced to ASCII letters for the comparisons of the code lists.
std::string Ascii(const std::string& s) { return KELChaine::ConvertirCaracteresEtendus(s); }

bool CommencePar(const std::string& Texte, const std::string& Debut) {
  return UpperCase(Texte).rfind(UpperCase(Debut), 0) == 0;
}

// Every occurrence of Motif removed, without regard to case.
std::string RetirerSansCasse(const std::string& Texte, const std::string& Motif) {
  // An empty pattern would be found at the same place forever, as the position would never
  // advance.
  if (Motif.empty()) return Texte;
  const std::string majTexte = UpperCase(Texte);
  const std::string majMotif = UpperCase(Motif);
  std::string r;
  size_t pos = 0;
  while (true) {
    // Positions found in the upper-case copy are used to cut the original, so UpperCase must keep
    // the byte length.
    const size_t trouve = majTexte.find(majMotif, pos);
    if (trouve == std::string::npos) break;
    r += Texte.substr(pos, trouve - pos);
    pos = trouve + Motif.size();
  }
  return r + Texte.substr(pos);
}

}  // namespace

bool ControlerSIREN(const std::string& Siren) {
  const bool lettre = !Siren.empty() && Siren[0] >= 'A' && Siren[0] <= 'Z';
  if (lettre ? !Chiffres(Siren.substr(1)) : !Chiffres(Siren)) return false;
  if (Siren.size() != 9) return false;
  int somme = 0;
  for (size_t i = 0; i < 9; ++i) {
    const int position = static_cast<int>(i) + 1;
    const int v = ValeurChiffre(Siren[i]);
    // Nine digits double the even positions: 123456782 gives 1+4+3+8+5+3+7+7+2 = 40, a multiple of
    // 10, so it passes. With a leading letter, positions 3, 5 and 7 are doubled instead.
    const bool double_ = lettre ? (position == 3 || position == 5 || position == 7) : (position % 2 == 0);
    somme += double_ ? Double(v) : v;
  }
  return somme % 10 == 0;
}

bool ControlerSIRET(const std::string& Siret) {
  if (Trim(Siret).empty()) return false;
  const bool lettre = Siret[0] >= 'A' && Siret[0] <= 'Z';
  if (!lettre && Siret.size() > 9 && Chiffres(Siret.substr(9, 5))) {
    if (Siret.size() != 14 || !Chiffres(Siret)) return false;
    int somme = 0;
    for (size_t i = 0; i < 14; ++i) {
      const int v = ValeurChiffre(Siret[i]);
      // With fourteen digits the odd positions are doubled, the reverse of the SIREN, because the
      // doubling is counted from the right-hand end.
      somme += (i + 1) % 2 == 0 ? v : Double(v);
    }
    return somme % 10 == 0;
  }
  return ControlerSIREN(Siret.substr(0, 9)) && Siret.size() == 14;
}

std::string ControlerAnnee(const std::string& Annee) {
  const int32_t a = StrToInt(Trim(Annee));
  if (a >= 1801 && a <= 2099) return std::string();
  return "L'année n'est pas comprise entre 1801 et 2099 !";
}

std::string ControlerDate(const std::string& Date) {
  const TDateTime d = StrToDate(Trim(Date));
  if (d >= EncodeDate(1801, 1, 1) && d <= EncodeDate(2099, 12, 31)) return std::string();
  return "La date n'est pas comprise entre le \"01/01/1801\" et le \"31/12/2099\" !";
}

// Inside this function the parameter Format hides the formatting function of the same name.
std::string ControlerFormatDate(const std::string& Valeur, const std::string& Format) {
  try {
    if (Format == "102") return ControlerDate(Valeur);
    if (Format == "602") return ControlerAnnee(Valeur);
    if (Format == "718") {
      // Two elements "code=date" separated by ";".
      const size_t separateur = Valeur.find(';');
      // Keeps what follows "=", or the whole element when there is none: "a=01/01/2024" gives
      // "01/01/2024".
      auto date = [](const std::string& Element) {
        const size_t egal = Element.find('=');
        return egal == std::string::npos ? Element : Element.substr(egal + 1);
      };
      const std::string premier = date(Valeur.substr(0, separateur));
      const std::string second = separateur == std::string::npos ? std::string() : date(Valeur.substr(separateur + 1));
      std::string r = ControlerDate(premier);
      // The second date is checked only if the first one passed, and a further ";" ends it.
      if (r.empty()) r = ControlerDate(second.substr(0, second.find(';')));
      return r;
    }
    if (Format == "801" || Format == "802") return std::string();
    return "Le format de date est inconnu !";
  } catch (const std::exception&) {
    return "La date n'est pas au bon format !";
  }
}

int32_t GenererReferenceControle(const std::string& CodeCabinet, const std::string& CodeDossier, TDateTime Moment) {
  thread_local std::mt19937 generateur{std::random_device{}()};
  std::uniform_int_distribution<int> tirage(0, 99);
  // Codes shorter than the positions read count as if padded with blanks. The unsigned cast keeps
  // accented bytes from entering the sum as negative numbers.
  auto car = [](const std::string& s, size_t i) -> int64_t {
    return i < s.size() ? static_cast<unsigned char>(s[i]) : static_cast<unsigned char>(' ');
  };
  int annee = 0, mois = 0, jour = 0, heure = 0, minute = 0, seconde = 0, ms = 0;
  DecodeDate(Moment, annee, mois, jour);
  DecodeTime(Moment, heure, minute, seconde, ms);
  const int64_t s = 1 * car(CodeCabinet, 0) + 2 * car(CodeDossier, 0) + 3 * car(CodeDossier, 1) +
                    4 * car(CodeDossier, 2) + 5 * car(CodeDossier, 3) + 6 * jour + 7 * mois + 8 * annee + 9 * heure +
                    10 * minute + 11 * seconde + 12 * ms + 13 * car(CodeDossier, 4) + 14 * car(CodeDossier, 5) +
                    15 * car(CodeDossier, 6) + 16 * car(CodeDossier, 7) + 17 * car(CodeDossier, 8) +
                    18 * car(CodeDossier, 9);
  // A pick of 0 would give reference 0, so the draw is repeated until the product differs from 0.
  while (true) {
    const int64_t r = std::llabs(s * tirage(generateur));
    // The sum is a few tens of thousands: its product by 99 stays within 32 bits.
    if (r != 0) return static_cast<int32_t>(r);
  }
}

int32_t GenererReferenceControle() {
  return GenererReferenceControle(CodeCabinetEnCours(), CodeDossierEnCours(), Now());
}

std::string SupprimerBlancInitial(const std::string& Texte) {
  return !Texte.empty() && Texte[0] == ' ' ? Texte.substr(1) : Texte;
}

std::string SupprimerIndicesRepetition(const std::string& Texte) {
  static const char* const mots[] = {"QUATER", "BIS", "TER"};
  const std::string maj = UpperCase(Texte);
  std::string r;
  size_t i = 0;
  while (i < Texte.size()) {
    bool retire = false;
    // A word must be bounded on both sides: "12 bis rue" loses "bis", while "BISCUIT" keeps its
    // first letters.
    if (i == 0 || !EstCaractereMot(Texte[i - 1])) {
      for (const char* mot : mots) {
        const size_t n = std::char_traits<char>::length(mot);
        if (maj.compare(i, n, mot) == 0 && (i + n == Texte.size() || !EstCaractereMot(Texte[i + n]))) {
          i += n;
          retire = true;
          break;
        }
      }
    }
    if (!retire) r += Texte[i++];
  }
  return r;
}

std::string RemplacerLibelleParCodeEDI(const std::string& Texte,
                                       const std::vector<std::pair<std::string, std::string>>& Libelles) {
  if (Texte.empty()) return Texte;
  const std::string texte = SupprimerBlancInitial(SupprimerIndicesRepetition(Texte));
  if (Trim(texte).empty()) return texte;
  const std::string ascii = Ascii(texte);
  const std::string mot = ascii.substr(0, ascii.find(' '));
  std::string code = "    ";
  std::string libelle;
  // There is no break, so when several labels fit, the last one in list order wins.
  for (const auto& [lib, codeListe] : Libelles) {
    // The list is read on the labels beginning with the first word, as its filter selects them.
    if (!CommencePar(lib, mot)) continue;
    const std::string libAscii = Ascii(lib);
    // The line must begin with the whole label, not just share its first word.
    if (!CommencePar(ascii, libAscii)) continue;
    code = Format("%-4.4s", codeListe);
    libelle = libAscii;
  }
  // Without a match the label is empty and the name stays whole. With the row ("RUE", "R"), "RUE
  // DE LA PAIX" leaves "DE LA PAIX" behind the code "R   " and a blank.
  const std::string nom = SupprimerBlancInitial(RetirerSansCasse(texte, libelle));
  // The length is counted in characters, not bytes, so an accented letter is never cut in two. A
  // name of 25 characters loses its first 4.
  const size_t longueur = utf8::Longueur(nom);
  return code + " " + (longueur > 21 ? utf8::Milieu(nom, longueur - 21, 21) : nom);
}

std::string RemplacerLibelleParCodeEDI(const std::string& Texte, TKELTable& Table) {
  std::vector<std::pair<std::string, std::string>> libelles;
  for (Table.First(); !Table.Eof(); Table.Next())
    libelles.emplace_back(Table.FieldByName("EDI_LIB").AsString(), Table.FieldByName("EDI_CODE").AsString());
  return RemplacerLibelleParCodeEDI(Texte, libelles);
}

std::string ChercherMotListeEDI(const std::string& Texte) {
  const std::string minuscules = LowerCase(Texte);
  size_t pos = 0;
  while (pos <= minuscules.size()) {
    // Words are split at blanks only, so "12 bis" gives "B" but "12bis" gives nothing.
    const size_t fin = minuscules.find(' ', pos);
    const std::string mot = minuscules.substr(pos, fin == std::string::npos ? std::string::npos : fin - pos);
    if (mot == "bis") return "B";
    if (mot == "ter") return "T";
    if (mot == "quater") return "Q";
    if (fin == std::string::npos) break;
    pos = fin + 1;
  }
  return std::string();
}

// Control characters, 127 and everything above 255 are refused whatever the flags. For instance
// "é" (233) depends on AvecAccents, while "œ" (339) never passes.
bool CaractereAutorise(char32_t C, bool AvecPonctuation, bool AvecAccents) {
  if ((C >= 48 && C <= 57) || (C >= 65 && C <= 90) || (C >= 97 && C <= 122)) return true;
  if ((C >= 32 && C <= 47) || (C >= 58 && C <= 64) || (C >= 91 && C <= 96) || (C >= 123 && C <= 126))
    return AvecPonctuation;
  if ((C >= 192 && C <= 196) || (C >= 199 && C <= 207) || (C >= 209 && C <= 214) || (C >= 217 && C <= 221) ||
      (C >= 224 && C <= 228) || (C >= 231 && C <= 246) || (C >= 249 && C <= 253) || C == 255)
    return AvecAccents;
  return false;
}

}  // namespace kel
