// Composition of the IN lines "2" and "4" and the grouping of entry lines into entries. Lines go out one
// by one through TEcrivainIN; each record is composed whole before it is written, so a record that fails
// leaves no part of itself in the file.
#include "integration/interchange/U_TrfEnIN.h"

#include <algorithm>
#include <utility>

#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "integration/interchange/FichierIN.h"

namespace kel {

namespace trfenin {

// Appends the text cut or padded with blanks to Largeur characters.
void AjouterZone(std::string& Ligne, const std::string& Texte, size_t Largeur) {
  // Plain ASCII, the usual case, is cut and padded byte for byte.
  if (std::all_of(Texte.begin(), Texte.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // A longer text loses its end and a shorter one gets Largeur - n blanks, so the zone keeps its
    // width and the zones after it keep their columns.
    const size_t n = std::min(Texte.size(), Largeur);
    Ligne.append(Texte, 0, n);
    Ligne.append(Largeur - n, ' ');
    return;
  }
  // Here the width counts characters while the cut needs bytes: octets is the read position, n the
  // characters passed. "été" in a zone of 5 gives n = 3 and octets = 5, so all five bytes are
  // copied and two blanks follow. Cutting at Largeur bytes could split a character.
  size_t octets = 0;
  size_t n = 0;
  while (n < Largeur && octets < Texte.size()) {
    utf8::Lire(Texte, octets);
    ++n;
  }
  Ligne.append(Texte, 0, octets);
  Ligne.append(Largeur - n, ' ');
}

bool CommencePar(const std::string& Texte, char c) { return !Texte.empty() && Texte[0] == c; }

// Characters Debut (from 0) to Debut + N - 1 of a date "yymmdd".
std::string PartieDate(const std::string& Date, size_t Debut) { return utf8::Milieu(Date, Debut, 2); }

// The search resumes after the inserted text, so a Par that contains De is not replaced again. De
// must not be empty, since an empty text is found at every position and the loop would not end.
std::string RemplacerTout(std::string Texte, const std::string& De, const std::string& Par) {
  for (size_t pos = Texte.find(De); pos != std::string::npos; pos = Texte.find(De, pos + Par.size()))
    Texte.replace(pos, De.size(), Par);
  return Texte;
}

// Keeps digits, commas and minus signs, turns a point into a comma and drops everything else,
// blanks included: "1 234.56" is read as "1234,56". Both decimal signs are therefore accepted
// whatever the regional settings. A text with nothing to keep counts as zero.
Currency MontantTexte(const std::string& Montant) {
  std::string garde;
  for (char c : Montant) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '-') garde += c;
    else if (c == '.') garde += ',';
  }
  if (garde.empty()) return Currency();
  TFormatSettings reglages;
  reglages.DecimalSeparator = ',';
  reglages.ThousandSeparator = '\0';
  return StrToCurr(garde, reglages);
}

}  // namespace trfenin

TTrfEnIn::TTrfEnIn(const TStringList& ListeJnl) : ListeJnxPiece(ListeJnl) {}

TTrfEnIn::~TTrfEnIn() = default;

// Writes the amount as hundredths without separator, padded with zeros on the left. A negative
// amount has no minus sign: its last digit d is replaced by the character of code 112 + d. With a
// width of 12, "12,34" gives "000000001234" and "-12,34" gives "00000000123t", because 4 becomes
// code 116. An amount that does not fit throws instead of being cut.
std::string TTrfEnIn::FormaterMontantIN(const std::string& Montant, int32_t Largeur) {
  const Currency valeur = trfenin::MontantTexte(Montant);
  int64_t brut = valeur.Brut();
  const bool negatif = brut < 0;
  if (negatif) brut = -brut;
  // Hundredths only: a third decimal would need a separator inside the zone, which no reader expects.
  if (brut % 100 != 0)
    throw EConvertError("Le montant " + Montant + " a plus de deux décimales : il ne peut être écrit dans le fichier IN.");
  // Brut counts ten-thousandths, so dividing by 100 leaves hundredths: 12,34 is 123400, then 1234.
  std::string texte = std::to_string(brut / 100);
  // The negative width is tested first, because its conversion to size_t would give a huge value
  // and let the text through.
  if (Largeur < 0 || texte.size() > static_cast<size_t>(Largeur))
    throw EConvertError("Le montant " + Montant + " dépasse les " + std::to_string(Largeur) +
                        " chiffres de sa zone du fichier IN.");
  texte.insert(0, static_cast<size_t>(Largeur) - texte.size(), '0');
  if (negatif) {
    char& dernier = texte.back();
    if (dernier < '0' || dernier > '9')
      throw EConvertError("Le montant " + Montant + " ne se termine pas par un chiffre.");
    dernier = static_cast<char>(112 + (dernier - '0'));
  }
  return texte;
}

// Zones have no separator, so a field is recognised by its position alone: changing one width or
// the order shifts all that follows. The widths add up to 609 characters; the reserve of 640
// leaves some room for characters of several bytes.
std::string TTrfEnIn::LigneCompte(const TListeVarIN4& E) {
  std::string l;
  l.reserve(640);
  l += '4';
  trfenin::AjouterZone(l, E.INP_CPT, 13);
  trfenin::AjouterZone(l, E.INP_NOM, 30);
  trfenin::AjouterZone(l, E.INP_GRP, 2);
  trfenin::AjouterZone(l, E.INP_CEN, 1);
  trfenin::AjouterZone(l, E.INP_LET, 1);
  trfenin::AjouterZone(l, E.INP_NLET, 3);
  for (const std::string* cumul : {&E.CUM1, &E.CUM2, &E.CUM3, &E.CUM4, &E.CUM5, &E.CUM6, &E.CUM7, &E.CUM8,
                                   &E.CUM9, &E.CUM10})
    trfenin::AjouterZone(l, *cumul, 18);
  for (const std::string* drapeau : {&E.INP_NDED, &E.INP_DEVISE1, &E.INP_DEVISE2, &E.INP_REV, &E.INP_REL,
                                     &E.INP_MAJ})
    trfenin::AjouterZone(l, *drapeau, 1);
  for (const std::string* quantite : {&E.INP_QTE1, &E.INP_QTE2, &E.INP_QTE3, &E.INP_QTE4})
    trfenin::AjouterZone(l, *quantite, 11);
  trfenin::AjouterZone(l, E.INP_QTU, 1);
  trfenin::AjouterZone(l, E.INP_QT, 1);
  for (const std::string* cumul : {&E.CUM_NM3_D, &E.CUM_NM3_C, &E.CUM_NM4_D, &E.CUM_NM4_C, &E.CUM_NM5_D,
                                   &E.CUM_NM5_C, &E.CUM_NM6_D, &E.CUM_NM6_C, &E.CUM_NM7_D, &E.CUM_NM7_C,
                                   &E.CUM_NM8_D, &E.CUM_NM8_C, &E.CUM_NM9_D, &E.CUM_NM9_C})
    trfenin::AjouterZone(l, *cumul, 18);
  trfenin::AjouterZone(l, E.INP_COL, 1);
  trfenin::AjouterZone(l, E.INP_CPT_COL, 13);
  trfenin::AjouterZone(l, E.INP_DEVISE, 1);
  l.append(54, ' ');
  trfenin::AjouterZone(l, E.INP_DERN_LET, 5);
  return l;
}

std::string TTrfEnIn::LigneEcriture(const TListeVarIN2& E) {
  std::string l;
  ComposerLigneEcriture(E, l);
  return l;
}

// Rebuilds l from scratch, so the same buffer can serve for many lines. If the amount is refused
// the exception leaves l half composed; the caller may use it only after a normal return. A
// complete line has 692 characters.
void TTrfEnIn::ComposerLigneEcriture(const TListeVarIN2& E, std::string& l) {
  // A general account given by its bare number is written with the letter of the general accounts.
  const bool compteNumerique = !E.FINT_CPT.empty() && E.FINT_CPT[0] >= '0' && E.FINT_CPT[0] <= '9';
  l.clear();
  l.reserve(720);
  l += "200";
  trfenin::AjouterZone(l, E.FINT_DAT, 6);
  trfenin::AjouterZone(l, E.FINT_PIE, 5);
  trfenin::AjouterZone(l, E.FINT_LIB, 32);
  if (compteNumerique) {
    // The letter takes one of the 13 characters, hence 12 for the number: "411000" becomes
    // "G411000" and six blanks. Both branches fill the same width, so the direction that follows
    // stays in its column.
    l += 'G';
    trfenin::AjouterZone(l, E.FINT_CPT, 12);
  } else {
    trfenin::AjouterZone(l, E.FINT_CPT, 13);
  }
  trfenin::AjouterZone(l, E.FINT_DC, 1);
  // The only zone that can refuse its content: text zones are cut to their width, but a cut amount
  // would be a wrong amount.
  l += FormaterMontantIN(E.FINT_MT, 12);
  trfenin::AjouterZone(l, E.FINT_ECH, 6);
  trfenin::AjouterZone(l, E.FINT_REG, 2);
  trfenin::AjouterZone(l, E.FINT_LET, 1);
  trfenin::AjouterZone(l, E.FINT_ANO, 1);
  trfenin::AjouterZone(l, E.FINT_ANC, 12);
  trfenin::AjouterZone(l, E.FINT_INT, 30);
  trfenin::AjouterZone(l, E.FINT_JAL, 4);
  trfenin::AjouterZone(l, E.FINT_TJL, 1);
  trfenin::AjouterZone(l, E.FINT_EIC, 10);
  trfenin::AjouterZone(l, E.FINT_NLET, 2);
  trfenin::AjouterZone(l, E.FINT_TRANS, 1);
  trfenin::AjouterZone(l, E.FINT_DIV, 12);
  trfenin::AjouterZone(l, E.FINT_DEVISE, 1);
  trfenin::AjouterZone(l, E.FINT_ANCIEN, 4);
  trfenin::AjouterZone(l, E.FINT_RAPDOR, 6);
  trfenin::AjouterZone(l, E.FINT_LP1, 1);
  trfenin::AjouterZone(l, E.FINT_EICCCP, 6);
  trfenin::AjouterZone(l, E.FINT_PIE2, 8);
  trfenin::AjouterZone(l, E.FINT_ANA1, 5);
  trfenin::AjouterZone(l, E.FINT_ANA2, 5);
  trfenin::AjouterZone(l, E.FINT_ANA3, 5);
  trfenin::AjouterZone(l, E.FINT_LIBANA, 64);
  trfenin::AjouterZone(l, E.FINT_REF, 16);
  trfenin::AjouterZone(l, E.FINT_TVA, 16);
  trfenin::AjouterZone(l, E.FINT_CPT_TRF, 13);
  trfenin::AjouterZone(l, E.FINT_REF32, 32);
  trfenin::AjouterZone(l, E.FINT_DAAID, 10);
  trfenin::AjouterZone(l, E.FINT_RESAZ, 32);
  trfenin::AjouterZone(l, E.FINT_EXT, 1);
  trfenin::AjouterZone(l, E.FINT_QTE, 12);
  trfenin::AjouterZone(l, E.FINT_QTU, 1);
  trfenin::AjouterZone(l, E.FINT_ECR_GED, 32);
  trfenin::AjouterZone(l, E.FINT_LE_GED, 32);
  trfenin::AjouterZone(l, E.FINT_LONG_ANA1, 20);
  trfenin::AjouterZone(l, E.FINT_LONG_ANA2, 20);
  trfenin::AjouterZone(l, E.FINT_LONG_ANA3, 20);
  trfenin::AjouterZone(l, E.FINT_TAUX, 12);
  trfenin::AjouterZone(l, E.FINT_PIE3, 16);
  l.append(143, ' ');
  trfenin::AjouterZone(l, E.FINT_LET_CODE, 5);
}

// Case is ignored for ASCII letters, so "ac" in the list matches a journal "AC".
bool TTrfEnIn::EstJournalPiece(const std::string& Journal) const {
  const std::string cle = utf8::MajusculesAscii(Journal);
  return std::any_of(ListeJnxPiece.begin(), ListeJnxPiece.end(),
                     [&](const std::string& j) { return utf8::MajusculesAscii(j) == cle; });
}

// Tells whether C opens a new entry after P, the line just before it. A change of year, month,
// journal or currency is enough for any journal; day, document number and third-party account
// count only when C's journal is in ListeJnxPiece. From "240115" to "240116" the entry goes on in
// an unlisted journal and breaks in a listed one, while "240201" breaks in both.
bool TTrfEnIn::Rupture(const TListeVarIN2& P, const TListeVarIN2& C) const {
  // Looking at C's journal alone is enough, since a journal different from P's makes a break
  // further down anyway.
  const bool piece = !ListeJnxPiece.empty() && EstJournalPiece(C.FINT_JAL);
  if (trfenin::PartieDate(P.FINT_DAT, 0) != trfenin::PartieDate(C.FINT_DAT, 0)) return true;
  if (trfenin::PartieDate(P.FINT_DAT, 2) != trfenin::PartieDate(C.FINT_DAT, 2)) return true;
  if (piece && trfenin::PartieDate(P.FINT_DAT, 4) != trfenin::PartieDate(C.FINT_DAT, 4)) return true;
  if (piece && RupturePiece &&
      (P.FINT_PIE != C.FINT_PIE || P.FINT_PIE2 != C.FINT_PIE2 || P.FINT_PIE3 != C.FINT_PIE3))
    return true;
  if (P.FINT_JAL != C.FINT_JAL) return true;
  if (RuptureLot && P.FINT_LOT != C.FINT_LOT) return true;
  if (P.FINT_DEVISE != C.FINT_DEVISE) return true;
  // Only an account in C or F opens an entry this way: after "C001", a line on a G account stays
  // in the same entry, but a following "C002" starts another.
  if (piece && QuibClient && (trfenin::CommencePar(C.FINT_CPT, 'C') || trfenin::CommencePar(C.FINT_CPT, 'F')) &&
      C.FINT_CPT != P.FINT_CPT)
    return true;
  return false;
}

bool TTrfEnIn::Executer() {
  TEcrivainIN fichier(NomFichier + "in", false);

  // The destructor empties both lists on every way out, including an exception from Traitement or
  // from the writer, so no record stays in the object after the call.
  struct Nettoyage {
    TTrfEnIn& t;
    ~Nettoyage() {
      t.ListeEnreg2.clear();
      t.ListeEnreg4.clear();
    }
  } nettoyage{*this};
  ListeEnreg2.clear();
  ListeEnreg4.clear();

  // Centralised general lines of the entry being written: key "<direction>-<account>" and its running sum,
  // in the order the keys were first met.
  std::vector<std::pair<std::string, std::string>> centralisation;

  std::string ligne;  // one buffer for every entry line
  // A record that cannot be composed or written is reported in Erreurs and left out, and the run
  // goes on. The "1" and "3" lines are written outside this handler, so their failure ends
  // Executer.
  auto ecrire = [&](const TListeVarIN2& enreg) {
    try {
      ComposerLigneEcriture(enreg, ligne);
      fichier.EcrireLigne(ligne);
    } catch (const std::exception& e) {
      Erreurs.push_back(MessageException(e));
    }
  };
  // The centralised lines take every other field from the record in hand; they are composed on a copy, so
  // that record itself is still written with its own account, direction and amount.
  auto ecrireCentralisation = [&](const TListeVarIN2& modele) {
    for (const auto& [cle, montant] : centralisation) {
      TListeVarIN2 ligne = modele;
      // Cutting at the first hyphen keeps an account that itself contains one: "D-G41-1" gives
      // direction "D" and account "G41-1".
      const size_t tiret = cle.find('-');
      ligne.FINT_DC = cle.substr(0, tiret);
      ligne.FINT_CPT = cle.substr(tiret + 1);
      ligne.FINT_MT = montant;
      ecrire(ligne);
    }
    centralisation.clear();
  };

  // Both lists were emptied just above, so what is written below is what they hold when this call
  // returns.
  Traitement();

  // Account lines come before the first "1", outside any entry.
  for (const auto& compte : ListeEnreg4) {
    try {
      fichier.EcrireLigne(LigneCompte(*compte));
    } catch (const std::exception& e) {
      Erreurs.push_back(MessageException(e));
    }
  }

  bool resultat = false;
  if (!ListeEnreg2.empty()) {
    fichier.EcrireLigne("1");
    for (size_t i = 0; i < ListeEnreg2.size(); ++i) {
      TListeVarIN2& enreg = *ListeEnreg2[i];
      enreg.FINT_LIB = trfenin::RemplacerTout(enreg.FINT_LIB, "Ý", "°");
      if (Centraliser && QuibClient && trfenin::CommencePar(enreg.FINT_CPT, 'G')) {
        try {
          const std::string cle = enreg.FINT_DC + "-" + enreg.FINT_CPT;
          auto it = std::find_if(centralisation.begin(), centralisation.end(),
                                 [&](const auto& l) { return l.first == cle; });
          if (it == centralisation.end()) {
            centralisation.emplace_back(cle, enreg.FINT_MT);
          } else {
            // The sum is kept as text and read again at each addition: "100,50" then "20.25" give
            // 120,75. MontantTexte takes a comma or a point, so the decimal sign CurrToStr writes
            // does not matter. An unreadable amount throws before the assignment and leaves the
            // sum as it was.
            it->second = CurrToStr(trfenin::MontantTexte(it->second) + trfenin::MontantTexte(enreg.FINT_MT));
            enreg.FINT_MT = it->second;
          }
        } catch (const std::exception& e) {
          Erreurs.push_back(MessageException(e));
        }
        // The line is now part of a sum and must not also be written singly, or its amount would
        // count twice.
        continue;
      }
      // The first record has no predecessor, and its "1" is already written.
      if (i > 0 && Rupture(*ListeEnreg2[i - 1], enreg)) {
        // The sums must go out before the "3" that closes the entry; this call also empties them,
        // so the next entry starts from nothing.
        ecrireCentralisation(enreg);
        fichier.EcrireLigne("3");
        fichier.EcrireLigne("1");
      }
      ecrire(enreg);
    }
    // No break follows the last record, so the remaining sums and the closing "3" are written
    // here. The list is not empty in this branch, so back() is valid.
    ecrireCentralisation(*ListeEnreg2.back());
    fichier.EcrireLigne("3");
    // True means that there were entry lines to process, even if some ended in Erreurs; account
    // lines alone give false.
    resultat = true;
  }
  fichier.Fermer();
  return resultat;
}

}  // namespace kel
