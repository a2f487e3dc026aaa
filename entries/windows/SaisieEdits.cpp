// The rules of the date, rate and journal edits (see SaisieEdits.h).
#include "entries/windows/SaisieEdits.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/windows/OutilsInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"

namespace kel {

// ---- Date edit ----------------------------------------------------------------------------------------------

namespace {

// "00/00/0000" is not tested here: both callers return it unchanged anyway, so it passes through
// them as the one form for no date.
bool EstDateVideOuZero(const std::string& Texte) {
  return Texte == GabaritDate || Trim(Texte).empty() || Texte == TexteDateZero;
}

// The test is on the ASCII digits alone, so the template's underscores and slashes do not count as
// typed content.
bool ContientChiffre(const std::string& Texte) {
  return std::any_of(Texte.begin(), Texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One character is kept selected so that the edit works in overtype mode. Any position is
// accepted: it is clamped to the text, and at its end the length is 0 because nothing is left to
// select. On a ten-character text, position 10 gives Debut 10 and Longueur 0.
void SelectionnerUn(TEtatSaisieTexte& E, int Position) {
  E.Debut = std::clamp(Position, 0, static_cast<int>(E.Texte.size()));
  E.Longueur = E.Debut < static_cast<int>(E.Texte.size()) ? 1 : 0;
}

}  // namespace

std::string LireTexteEditDate(const std::string& Texte) { return EstDateVideOuZero(Texte) ? DateVide : Texte; }

std::string TexteAfficheEditDate(const std::string& Valeur) { return EstDateVideOuZero(Valeur) ? DateVide : Valeur; }

TDateTime DateEditDate(const std::string& Texte) {
  TDateTime d = 0;
  if (!TryStrToDate(LireTexteEditDate(Texte), d)) return 0;
  return d;
}

std::string TexteDateEditDate(TDateTime Date) {
  try {
    // Day 0 is formatted as "30/12/1899", which TexteAfficheEditDate then turns into "00/00/0000".
    return TexteAfficheEditDate(FormatDateTime("dd/mm/yyyy", Date));
  } catch (const std::exception&) {
    // A value that the formatting throws on shows as no date; the exception does not reach the
    // window.
    return DateVide;
  }
}

// The completion goes by position, not by day, month and year: "12/0" takes the template from its
// fifth character and gives "12/0_/____". The slashes must therefore already stand in their
// places. A text of ten characters or more comes back merely trimmed.
std::string CompleterTexteDate(const std::string& Texte) {
  const std::string t = Trim(Texte);
  if (!ContientChiffre(t)) return GabaritDate;
  const std::string gabarit = GabaritDate;
  return t.size() >= gabarit.size() ? t : t + gabarit.substr(t.size());
}

TValidationDate ValiderTexteDate(const std::string& Texte) {
  TValidationDate v;
  v.Texte = TexteAfficheEditDate(CompleterTexteDate(Texte));
  TDateTime d = 0;
  // "00/00/0000" is tested first because it is no date and the parser would refuse it. A text
  // without digits also arrives here in that form, through the template, so an empty edit is
  // accepted.
  v.Acceptee = v.Texte == DateVide || TryStrToDate(v.Texte, d);
  return v;
}

TSuiteTouche CaractereEditDate(TEtatSaisieTexte& E, char32_t C) {
  if (C == 27) return TSuiteTouche::Standard;
  const int caret = std::clamp(E.Debut, 0, static_cast<int>(E.Texte.size()));
  if (C == 8) {
    // Positions 3 and 6 lie just after a slash. Backspace there erases the digit before the slash
    // and writes the slash back: "12/03/2024" with the caret at 3 becomes "1_/03/2024", caret at
    // 1. Elsewhere one character becomes "_", so the text keeps its length.
    if (caret == 3 || caret == 6) {
      E.Texte.replace(caret - 2, 2, "_/");
      SelectionnerUn(E, caret - 2);
    } else if (caret > 0) {
      E.Texte[caret - 1] = '_';
      SelectionnerUn(E, caret - 1);
    }
    return TSuiteTouche::Consommee;
  }
  const bool chiffre = C >= '0' && C <= '9';
  if (!chiffre && C != '/') return TSuiteTouche::Refusee;
  // A slash is taken only where the template has one, at positions 2 and 5.
  if (C == '/' && caret != 2 && caret != 5) return TSuiteTouche::Refusee;
  const char c = static_cast<char>(C);
  std::string insere(1, c);
  // A digit that ends the day or the month brings the slash after it, and one typed on a slash's
  // place brings the slash before it. The slash itself was refused above at positions 1 and 4, so
  // c is a digit there.
  if (caret == 1 || caret == 4) insere = std::string(1, c) + "/";
  else if ((caret == 2 || caret == 5) && c != '/') insere = std::string("/") + c;
  std::string resultat = E.Texte;
  // The typed characters overwrite the same number of existing ones, limited to what remains after
  // the caret; at the end of the text they are appended.
  resultat.replace(caret, std::min(insere.size(), resultat.size() - caret), insere);
  // Typing at the end of a full text would make it longer than a date: the key is swallowed and
  // the state stays as it was.
  if (static_cast<int>(resultat.size()) > LongueurMaxDate) return TSuiteTouche::Consommee;
  while (!resultat.empty() && (resultat.back() == '_' || resultat.back() == '/')) resultat.pop_back();
  // The trailing blanks were stripped so that the completion can put them back in place. Typing
  // "2" at caret 1 of "1_/__/____" gives "12/__/____", stripped to "12", completed again, and the
  // caret goes to 3. If no digit is left, the text becomes "00/00/0000".
  E.Texte = TexteAfficheEditDate(CompleterTexteDate(resultat));
  SelectionnerUn(E, caret + static_cast<int>(insere.size()));
  return TSuiteTouche::Consommee;
}

TSuiteTouche ToucheEditDate(TEtatSaisieTexte& E, TToucheEditDate Touche) {
  const int caret = std::clamp(E.Debut, 0, static_cast<int>(E.Texte.size()));
  switch (Touche) {
    case TToucheEditDate::Echap: {
      TDateTime d = 0;
      if (!TryStrToDate(E.Texte, d)) E.Texte = DateVide;
      return TSuiteTouche::Standard;
    }
    case TToucheEditDate::Suppr:
      // Delete blanks the character under the caret without shortening the text, and writes a
      // slash at 2 and 5 so the separators stay. The caret does not move.
      if (caret < static_cast<int>(E.Texte.size())) E.Texte[caret] = (caret == 2 || caret == 5) ? '/' : '_';
      SelectionnerUn(E, caret);
      return TSuiteTouche::Consommee;
    case TToucheEditDate::Droite:
      // From the last digit of the day or month the caret jumps over the slash, 1 to 3 and 4 to 6;
      // Left does the reverse. On an empty text the bound is -1, which SelectionnerUn brings back
      // to 0.
      SelectionnerUn(E, std::min(caret + ((caret == 1 || caret == 4) ? 2 : 1), static_cast<int>(E.Texte.size()) - 1));
      return TSuiteTouche::Consommee;
    case TToucheEditDate::Gauche:
      SelectionnerUn(E, std::max(caret - ((caret == 3 || caret == 6) ? 2 : 1), 0));
      return TSuiteTouche::Consommee;
  }
  return TSuiteTouche::Standard;
}

std::string TexteValidationDBEditDate(const std::string& Texte, const std::string& Masque) {
  // With a mask whose third part is "_", the blank is "_" and the untouched edit reads
  // "__/__/____".
  const std::vector<std::string> parties = fenetressaisie::Decouper(Masque, ';');
  const char blanc = parties.size() >= 3 && !parties[2].empty() ? parties[2][0] : ' ';
  const std::string vide = std::string(2, blanc) + "/" + std::string(2, blanc) + "/" + std::string(4, blanc);
  if (Texte.empty() || Texte == vide || Texte == DateVide || Trim(Texte).empty()) return TexteDateZero;
  std::string t;
  for (char c : Texte)
    if (c != blanc) t += c;
  const size_t p1 = t.find('/');
  const size_t p2 = p1 == std::string::npos ? std::string::npos : t.find('/', p1 + 1);
  // With fewer than two slashes there is no year part to complete, so the text goes back with only
  // its blanks removed.
  if (p2 == std::string::npos) return t;
  std::string annee = t.substr(p2 + 1);
  // The year is measured after the blanks are gone: "12/03/24__" with "_" as blank is cut to
  // "12/03/24" and gives "12/03/2024". Years of other lengths are left as typed.
  if (annee.size() == 2) annee = "20" + annee;
  return t.substr(0, p2 + 1) + annee;
}

// ---- Rate edit --------------------------------------------------------------------------------------------------

double TauxVide() { return 922337203685477.5807; }

namespace {

// The limit is a double, which at this size moves in steps of 0.125, so the value held is only
// close to the literal. Any rate at or above it counts as empty.
bool EstTauxVide(double Taux) { return Taux >= TauxVide(); }
// The cast drops the decimals, so equality means there were none. The rate must fit in a long
// long; TauxVide does.
bool EstEntier(double Taux) { return Taux == static_cast<double>(static_cast<long long>(Taux)); }

}  // namespace

std::string TexteTaux(double Taux, bool GestionVide, bool VideAZero) {
  if ((GestionVide && EstTauxVide(Taux)) || (Taux == 0 && VideAZero)) return std::string();
  std::string t = FloatToStr(Taux);
  // Only whole values are padded: with a comma as separator, 20 shows "20,00" while 5.5 shows
  // "5,5".
  if (EstEntier(Taux)) t += std::string(1, FormatSettings().DecimalSeparator) + "00";
  return t;
}

std::string TexteEntreeTaux(const std::string& Texte, double Taux, bool GestionVide) {
  // A lone minus is a number being typed; replacing it with the stored rate would lose it. There
  // is no VideAZero here, so a 0 that TexteTaux shows as nothing reads "0" on entry.
  if (Texte == "-") return Texte;
  if (GestionVide && EstTauxVide(Taux)) return std::string();
  return FloatToStr(Taux);
}

bool ValiderTexteTaux(const std::string& Texte, bool GestionVide, double& Taux) {
  const std::string t = Trim(Texte);
  if (t.empty() || t == "-") {
    Taux = GestionVide ? TauxVide() : 0;
    return true;
  }
  // The parse goes into a local value, so a refused text cannot disturb the caller's rate.
  double v = 0;
  if (!TryStrToFloat(t, v)) return false;
  Taux = v;
  return true;
}

TSuiteTouche CaractereEditTaux(TEtatSaisieTexte& E, char32_t C) {
  const char separateur = FormatSettings().DecimalSeparator;
  const int taille = static_cast<int>(E.Texte.size());
  const int caret = std::clamp(E.Debut, 0, taille);
  // The selection is cut to what the text really holds, which keeps the replacement in taper
  // within bounds.
  const int longueur = std::clamp(E.Longueur, 0, taille - caret);
  const bool toutSelectionne = taille > 0 && caret == 0 && longueur == taille;
  const auto taper = [&](char c) {
    E.Texte.replace(caret, longueur, 1, c);
    E.Debut = caret + 1;
    E.Longueur = 0;
    return TSuiteTouche::Consommee;
  };
  // Both keys write the program's separator, so the numeric keypad's point works with a comma
  // format. The cast keeps a char above 127 from turning negative before the comparison.
  if (C == static_cast<unsigned char>(separateur) || C == '.') {
    // A second separator passes only when the whole text is selected, since that replaces the
    // first one too.
    if (E.Texte.find(separateur) != std::string::npos && !toutSelectionne) return TSuiteTouche::Refusee;
    if (E.Texte.empty() || toutSelectionne) {
      E.Texte = std::string("0") + separateur;
      E.Debut = static_cast<int>(E.Texte.size());
      E.Longueur = 0;
      return TSuiteTouche::Consommee;
    }
    return taper(separateur);
  }
  if (C == 8 || C == 27) return TSuiteTouche::Standard;
  if (C == '-') {
    if (!E.Texte.empty() && caret != 0) return TSuiteTouche::Refusee;
    return taper('-');
  }
  if (C >= '0' && C <= '9') {
    const size_t p = E.Texte.find(separateur);
    // The limit concerns only a digit inserted after the separator with nothing selected. In
    // "1,1234567890" no further decimal is taken, but a digit before the comma is, and so is one
    // that replaces selected decimals.
    if (p != std::string::npos && caret > static_cast<int>(p) && longueur == 0 &&
        static_cast<int>(E.Texte.size() - p - 1) >= 10)
      return TSuiteTouche::Refusee;
    return taper(static_cast<char>(C));
  }
  return TSuiteTouche::Refusee;
}

// ---- Journal edit ------------------------------------------------------------------------------------------------

std::string RequeteJournaux(TNaturesJnl Natures, TTypesJnl Types, bool Restriction) {
  // Bits outside the two full sets are ignored. Without this exit an empty set of natures would
  // leave "AND ()" in the statement.
  if ((Types & TousTypesJnl) == 0 || (Natures & ToutesNaturesJnl) == 0) return std::string();
  std::string types;
  if ((Types & TousTypesJnl) == TousTypesJnl) types = "((JNL_TYPE = \"P\") OR (JNL_TYPE = \"B\")) ";
  else if (Types & Bit(tjPiece)) types = "(JNL_TYPE = \"P\") ";
  else types = "(JNL_TYPE = \"B\") ";
  std::string natures;
  // This range has to cover the bits of ToutesNaturesJnl: a set whose only bits lie outside the
  // loop would pass the test above and yield empty parentheses.
  for (int n = njANouveau; n <= njODSituation; ++n) {
    if ((Natures & Bit(n)) == 0) continue;
    natures += Format(natures.empty() ? "(JNL_NATURE = %d) " : "OR (JNL_NATURE = %d) ", n);
  }
  // The natures are joined with OR and need their parentheses, because AND binds tighter.
  return "SELECT JNL_CODE, JNL_LIB, JNL_DER_ANNEE, JNL_DER_MOIS, JNL_NATURE, JNL_TYPE FROM JOURNAL WHERE " + types +
         "AND (" + natures + ")" + (Restriction ? " AND JNL_IVOLTA = TRUE" : "") + " ORDER BY JNL_CODE";
}

std::string LibelleListeJournal(const std::string& Libelle, int32_t DernierMois, int32_t DerniereAnnee) {
  if (DernierMois <= 0) return Libelle;
  // The month is padded to two digits: month 3 of 2024 gives "Label (03/2024)".
  return Format("%s (%.2d/%d)", Libelle, DernierMois, DerniereAnnee);
}

void ChargerJournaux(TNaturesJnl Natures, TTypesJnl Types, std::vector<std::string>& Codes,
                     std::vector<std::string>& Libelles) {
  // Both lists are emptied before any exit, then filled in step: the label at an index belongs to
  // the code at the same index.
  Codes.clear();
  Libelles.clear();
  TMemTable& fonctions = DataModuleBDDCompta().kbmMemTableFonctionAccesClient();
  // All four conditions must hold; when the functions table is closed or empty, the list is not
  // restricted.
  const bool restriction = DataModuleBDDCommun().ModeAccesClient() &&
                           !ConnexionCollaborateur().AccesCollabComptaEntWeb() && fonctions.Active() &&
                           !fonctions.IsEmpty();
  const std::string requete = RequeteJournaux(Natures, Types, restriction);
  if (requete.empty()) return;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete); !q->Eof(); q->Next()) {
    Codes.push_back(q->FieldByName("JNL_CODE").AsString());
    Libelles.push_back(LibelleListeJournal(q->FieldByName("JNL_LIB").AsString(), q->FieldByName("JNL_DER_MOIS").AsInteger(),
                                           q->FieldByName("JNL_DER_ANNEE").AsInteger()));
  }
}

}  // namespace kel
