/*
 * Builds the segments of an EDIFACT interchange as UTF-8 texts, cuts a received text back into
 * segments and writes the file in Latin-1. Free values go through FormaterElementEDI, which
 * escapes, cleans and shortens them; the builders join them with "+" and ":", and Segment closes
 * the result. Values joined without that call, such as routing codes or security data, have to
 * arrive ready for a segment. The Liste forms take their values from a "code=value;" text. A file
 * has to be ended with Fermer for a late write error to be reported.
 */
#include "edi/SegmentsEDI.h"

#include <cstdlib>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

std::string Entier(int64_t Valeur) { return std::to_string(Valeur); }

bool EstBlancOuControle(char32_t c) { return c <= 32; }

// The UTF-8 text without the blanks and control characters at both ends.
std::string RogneBlancs(const std::string& s) {
  // Testing single bytes is right for UTF-8: the bytes of a multi-byte character are all above 127
  // and cannot be taken for blanks.
  size_t debut = 0;
  while (debut < s.size() && EstBlancOuControle(static_cast<unsigned char>(s[debut]))) ++debut;
  size_t fin = s.size();
  while (fin > debut && EstBlancOuControle(static_cast<unsigned char>(s[fin - 1]))) --fin;
  return s.substr(debut, fin - debut);
}

// Adds the terminator and escapes nothing: the separators of Corps are already in place, so its
// values must have been escaped before they were joined.
std::string Segment(const std::string& Corps) { return Corps + "'"; }

// An empty qualifier becomes ZZZ, so its element is never empty when the caller has nothing to
// say.
std::string QualifiantParDefaut(const std::string& Qualifiant) {
  return FormaterElementEDI(Qualifiant.empty() ? std::string("ZZZ") : Qualifiant, 3);
}

// "yymmdd" / "hhmm" of a date-time.
std::string DateAAMMJJ(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("%.2d%.2d%.2d", a % 100, m, j);
}
std::string HeureHHMM(TDateTime Heure) {
  int h = 0, n = 0, s = 0, ms = 0;
  DecodeTime(Heure, h, n, s, ms);
  return Format("%.2d%.2d", h, n);
}

// The amount with two decimals and the decimal comma, no thousands separator, sign in front.
std::string MontantDeuxDecimales(Currency Montant) {
  // Brut counts ten-thousandths, so dividing by 100 after the rounding gives exact cents: 1234.5
  // is 12345000, then 123450 cents, written "1234,50". The sign is written apart because the whole
  // part of -0.50 is 0 and would lose it.
  const int64_t centimes = Montant.Arrondir(2).Brut() / 100;
  const int64_t absolu = std::llabs(centimes);
  return Format("%s%lld,%.2lld", centimes < 0 ? "-" : "", static_cast<long long>(absolu / 100),
                static_cast<long long>(absolu % 100));
}

// The shortest decimal text of a four-decimal value, with the decimal comma.
std::string DecimalCourt(Currency Valeur) {
  const int64_t brut = Valeur.Brut();
  const int64_t absolu = std::llabs(brut);
  // Example: 12.5 gives the whole part 12 and the decimals 5000, shortened to "12,5"; 3 gives "3"
  // without a comma.
  std::string texte = (brut < 0 ? "-" : "") + Entier(absolu / Currency::Echelle);
  std::string decimales = Format("%.4lld", static_cast<long long>(absolu % Currency::Echelle));
  while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
  if (!decimales.empty()) texte += "," + decimales;
  return texte;
}

// A code-value list read element by element: each element ends at ";" and is split at its first "=".
// Reading stops at the first empty element.
std::vector<std::pair<std::string, std::string>> LireListe(const std::string& Liste) {
  // Example: "A=1=2;B;;C" gives A with "1=2" and B with an empty value; C is not read, as the
  // empty element before it ends the list. A value can therefore hold "=" but not ";".
  std::vector<std::pair<std::string, std::string>> r;
  size_t pos = 0;
  while (pos < Liste.size()) {
    size_t fin = Liste.find(';', pos);
    const std::string element = Liste.substr(pos, fin == std::string::npos ? std::string::npos : fin - pos);
    if (element.empty()) break;
    const size_t egal = element.find('=');
    if (egal == std::string::npos) r.emplace_back(element, std::string());
    else r.emplace_back(element.substr(0, egal), element.substr(egal + 1));
    if (fin == std::string::npos) break;
    pos = fin + 1;
  }
  return r;
}

// True for unsigned digits only: an empty text, "-5" and "12 BIS" are refused.
bool EstNombreEntier(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// ---- Elements ----------------------------------------------------------------------------------------------

std::string FormaterElementEDI(const std::string& Texte, int32_t Longueur) {
  // The separators, the apostrophe and "?" get the release character "?" in front, the euro sign
  // is spelled out, printable ASCII and Latin-1 characters are kept, and anything else becomes a
  // blank. Longueur limits the characters of the result, not of the source; zero or less sets no
  // limit.
  std::string r;
  r.reserve(Texte.size() + 8);
  size_t pos = 0;
  size_t caracteres = 0;
  const size_t limite = Longueur > 0 ? static_cast<size_t>(Longueur) : std::string::npos;
  // Escaping and cleaning come before the cut: release characters count in the length.
  auto ajouter = [&](const std::string& morceau) {
    for (char c : morceau) {
      if (caracteres >= limite) return;
      r += c;
      ++caracteres;
    }
  };
  while (pos < Texte.size() && caracteres < limite) {
    const char32_t c = utf8::Lire(Texte, pos);
    if (c == U'?' || c == U'\'' || c == U'+' || c == U':') {
      ajouter(std::string("?") + static_cast<char>(c));
    } else if (c == 0x20AC) {
      ajouter("Euro");
    } else if ((c >= 33 && c <= 126) || (c >= 161 && c <= 255)) {
      // Added directly and not through ajouter, which counts bytes: an accented letter takes two
      // bytes in UTF-8 but only one character of the allowed length.
      if (caracteres < limite) {
        utf8::Ajouter(r, c);
        ++caracteres;
      }
    } else {
      ajouter(" ");
    }
  }
  // The trim follows the cut, so a value cut just after a blank does not end with it.
  r = RogneBlancs(r);
  // The cut may fall between "?" and the character it protects. The lone "?" would then release
  // the separator written next, so it goes: "A+B" becomes "A?+B", cut at 2 gives "A?", returned as
  // "A". A pair of "?" at the end stays, as an escaped question mark.
  if (!r.empty() && r.back() == '?' && !(r.size() >= 2 && r[r.size() - 2] == '?')) r.pop_back();
  return r;
}

// Takes off the separators left by empty elements at the end, but not one that belongs to a value:
// with ":", "A+::" becomes "A+" while "A?:" stays whole. A Separateur that is not exactly one
// character leaves the text unchanged.
std::string SupprimerSeparateursFinaux(const std::string& Segment, const std::string& Separateur) {
  std::string r = Segment;
  if (Separateur.size() != 1) return r;
  const char s = Separateur[0];
  while (!r.empty() && r.back() == s) {
    const size_t n = r.size();
    if (n >= 3 && r[n - 2] == '?' && r[n - 3] == '?') {
      r.pop_back();
      break;
    }
    if (n >= 2 && r[n - 2] == '?') break;
    r.pop_back();
  }
  return r;
}

// Announces the separators to the recipient in their fixed order: ":" between components, "+"
// between elements, the decimal comma, the release character "?", a blank and the terminator.
// FormaterElementEDI, the amounts and Segment rely on the same characters, so a change here has to
// be made there too.
std::string SegmentUNA() { return "UNA:+,? '"; }

// ---- Envelope and message ---------------------------------------------------------------------------------------

std::string SegmentUNB(const std::string& Syntaxe, const std::string& Version, const std::string& Emetteur,
                       const std::string& QualifiantEmetteur, const std::string& RoutageEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire,
                       const std::string& RoutageDestinataire, const std::string& Date, const std::string& Heure,
                       const std::string& ReferenceControle, const std::string& Accord,
                       const std::string& IndicateurTest) {
  std::string c = "UNB+" + Syntaxe + ":" + Version + "+" + FormaterElementEDI(Emetteur, 35) + ":" + QualifiantEmetteur;
  if (!RoutageEmetteur.empty()) c += ":" + RoutageEmetteur;
  c += "+" + FormaterElementEDI(Destinataire, 35);
  // With a routing code the qualifier's place is written even when empty, or the routing code
  // would be read as the qualifier.
  if (!RoutageDestinataire.empty()) c += ":" + QualifiantDestinataire + ":" + RoutageDestinataire;
  else if (!QualifiantDestinataire.empty()) c += ":" + QualifiantDestinataire;
  // The row of "+" steps over the elements left empty after the control reference, so that Accord
  // falls in its own position.
  c += "+" + Date + ":" + Heure + "+" + FormaterElementEDI(ReferenceControle, 14) + "+++++" + Accord;
  if (!IndicateurTest.empty()) c += "+" + FormaterElementEDI(IndicateurTest, 1);
  return Segment(c);
}

std::string SegmentUNB(const std::string& Syntaxe, const std::string& Version, const std::string& Emetteur,
                       const std::string& QualifiantEmetteur, const std::string& RoutageEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire, TDateTime Date,
                       TDateTime Heure, const std::string& ReferenceControle, const std::string& Accord,
                       const std::string& IndicateurTest) {
  // This form writes the date as yymmdd and the time as hhmm, and gives no routing code for the
  // recipient.
  return SegmentUNB(Syntaxe, Version, Emetteur, QualifiantEmetteur, RoutageEmetteur, Destinataire,
                    QualifiantDestinataire, std::string(), DateAAMMJJ(Date), HeureHHMM(Heure), ReferenceControle,
                    Accord, IndicateurTest);
}

std::string SegmentUNG(const std::string& Groupe, const std::string& Emetteur, const std::string& QualifiantEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire,
                       const std::string& Date, const std::string& Heure, const std::string& ReferenceGroupe,
                       const std::string& Version, const std::string& Edition, const std::string& CodeAssociation) {
  std::string c = "UNG+" + Groupe + "+" + FormaterElementEDI(Emetteur, 35);
  if (!QualifiantEmetteur.empty()) c += ":" + FormaterElementEDI(QualifiantEmetteur, 4);
  c += "+" + Destinataire;
  if (!QualifiantDestinataire.empty()) c += ":" + QualifiantDestinataire;
  c += "+" + Date + ":" + Heure + "+" + FormaterElementEDI(ReferenceGroupe, 14) + "+UN+" + Version + ":" + Edition +
       ":" + CodeAssociation;
  return Segment(c);
}

std::string SegmentUNG(const std::string& Groupe, const std::string& Emetteur, const std::string& QualifiantEmetteur,
                       const std::string& Destinataire, const std::string& QualifiantDestinataire, TDateTime Date,
                       TDateTime Heure, const std::string& ReferenceGroupe, const std::string& Version,
                       const std::string& Edition, const std::string& CodeAssociation) {
  return SegmentUNG(Groupe, Emetteur, QualifiantEmetteur, Destinataire, QualifiantDestinataire, DateAAMMJJ(Date),
                    HeureHHMM(Heure), ReferenceGroupe, Version, Edition, CodeAssociation);
}

std::string SegmentUNH(const std::string& Reference, const std::string& Type, const std::string& Version,
                       const std::string& Edition, const std::string& Agence, const std::string& CodeAssociation,
                       const std::string& ReferenceAccesCommun) {
  std::string c = "UNH+" + FormaterElementEDI(Reference, 14) + "+" + FormaterElementEDI(Type, 6) + ":" +
                  FormaterElementEDI(Version, 3) + ":" + FormaterElementEDI(Edition, 3) + ":" +
                  FormaterElementEDI(Agence, 2);
  // The common access reference is written only together with an association code; without one it
  // is ignored.
  if (!CodeAssociation.empty()) {
    c += ":" + CodeAssociation;
    if (!ReferenceAccesCommun.empty()) c += "+" + ReferenceAccesCommun;
  }
  return Segment(c);
}

std::string SegmentUNH(const std::string& Reference, const std::string& Type, const std::string& Version,
                       const std::string& Edition, const std::string& Agence, const std::string& CodeAssociation) {
  return SegmentUNH(Reference, Type, Version, Edition, Agence, CodeAssociation, std::string());
}

std::string SegmentBGM(const std::string& CodeDocument, const std::string& Qualifiant, const std::string& Agence,
                       const std::string& NumeroDocument, const std::string& FonctionMessage) {
  std::string c = "BGM+" + FormaterElementEDI(CodeDocument, 3);
  // "#NULL" leaves the qualifier out, an empty text writes ZZZ, and any other text is written
  // itself.
  if (Qualifiant != "#NULL") c += ":" + FormaterElementEDI(Qualifiant.empty() ? std::string("ZZZ") : Qualifiant, 17);
  if (!Agence.empty()) c += ":" + FormaterElementEDI(Agence, 3);
  if (!NumeroDocument.empty()) c += "+" + FormaterElementEDI(NumeroDocument, 35);
  if (!FonctionMessage.empty()) c += "++" + FormaterElementEDI(FonctionMessage, 3);
  return Segment(c);
}

std::string SegmentBGM(const std::string& CodeDocument, const std::string& Qualifiant, const std::string& Agence,
                       const std::string& NumeroDocument) {
  return SegmentBGM(CodeDocument, Qualifiant, Agence, NumeroDocument, std::string());
}

std::string SegmentUNT(int32_t NbSegments, const std::string& Reference) {
  return Segment("UNT+" + FormaterElementEDI(Entier(NbSegments), 6) + "+" + FormaterElementEDI(Reference, 14));
}

// The number is written on at least five digits, 7 as "00007". SegmentUNH has to receive the same
// text, since the trailer repeats the reference of the header.
std::string SegmentUNT(int32_t NbSegments, int32_t Reference) {
  return SegmentUNT(NbSegments, Format("%.5d", Reference));
}

// Closes the group opened by SegmentUNG and has to repeat its reference, just as SegmentUNZ
// repeats the control reference of SegmentUNB.
std::string SegmentUNE(int32_t NbMessages, const std::string& ReferenceGroupe) {
  return Segment("UNE+" + FormaterElementEDI(Entier(NbMessages), 6) + "+" + FormaterElementEDI(ReferenceGroupe, 14));
}

std::string SegmentUNZ(int32_t NbGroupes, const std::string& ReferenceControle) {
  return Segment("UNZ+" + FormaterElementEDI(Entier(NbGroupes), 6) + "+" + FormaterElementEDI(ReferenceControle, 14));
}

// ---- Data segments -----------------------------------------------------------------------------------------------

std::string SegmentSEQ(int32_t Numero) { return Segment("SEQ++" + FormaterElementEDI(Entier(Numero), 10)); }

std::string SegmentIND(const std::string& Qualifiant, const std::string& Identification) {
  // An empty qualifier leaves its place empty here instead of becoming ZZZ; the second "+" keeps
  // the identification in position.
  if (Qualifiant.empty()) return Segment("IND++" + FormaterElementEDI(Identification, 35));
  return Segment("IND+" + FormaterElementEDI(Qualifiant, 3) + "+" + FormaterElementEDI(Identification, 35));
}

// Builds an identification read by position: the form code on 10 characters, the year on 2, the
// counters on 4 digits each, Code2 on 2 characters and Code3 on 3. Form "ABC", year 2024 and
// counters 1 and 0 start it as "ABC       2400010000". The padding lengthens but does not cut, so
// a code longer than its place shifts all that follows. Blanks at the very end are trimmed when
// the element is formatted.
std::string SegmentIND(int32_t Millesime, int32_t Compteur1, int32_t Compteur2, const std::string& Qualifiant,
                       const std::string& CodeFormulaire, const std::string& Code2, const std::string& Code3) {
  const std::string periode =
      Compteur2 != 0 ? Format("%.4d%.4d", Compteur1, Compteur2) : Format("%.4d0000", Compteur1);
  const std::string annee = Entier(Millesime);
  std::string partieAnnee;
  // 2024 gives "24", 24 stays "24" and 7 becomes "07". A year of three digits, such as 124, fits
  // neither form and raises an error.
  if (annee.size() > 3) {
    partieAnnee = annee.substr(2, 2);
  } else {
    partieAnnee = Format("%.2d", Millesime);
    if (partieAnnee.size() > 2) throw EGestion(Format("Le millésime du cerfas du TVA \"%s\" est trop long !", partieAnnee));
  }
  const std::string identification = Format("%-10s", CodeFormulaire) + partieAnnee + periode + Format("%-2s", Code2) +
                                     Format("%-3s", Code3);
  return SegmentIND(Qualifiant, identification);
}

std::string SegmentRFF(const std::string& Qualifiant, const std::string& Reference) {
  // An empty reference takes its colon with it: qualifier ABC alone gives "RFF+ABC".
  return Segment(
      SupprimerSeparateursFinaux("RFF+" + QualifiantParDefaut(Qualifiant) + ":" + FormaterElementEDI(Reference, 70), ":"));
}

std::string SegmentRFF(const std::string& Reference) { return SegmentRFF(std::string(), Reference); }

std::string SegmentRFFAUN(const std::string& Reference, const std::string& Version, const std::string& Revision) {
  std::string c = "RFF+AUN:" + Reference + "::" + Version;
  if (!Revision.empty()) c += ":" + Revision;
  return Segment(c);
}

std::string SegmentRFFAUN(const std::string& Reference, const std::string& Version) {
  // Without a revision of its own the reference carries the version in both places.
  return SegmentRFFAUN(Reference, Version, Version);
}

// When no status is given, the sign leaves the amount and becomes a status: zero is written "0"
// with 62, and -12.5 is written "12,50" with 65. With a status from the caller the amount keeps
// its sign and its decimals.
std::string SegmentMOA(const std::string& Qualifiant, const std::string& Devise, const std::string& QualifiantDevise,
                       Currency Montant, const std::string& Statut) {
  std::string montant = MontantDeuxDecimales(Montant);
  std::string statut = Statut;
  if (statut.empty()) {
    // The rounded amount is tested, and before the sign: -0.004 is written as zero with 62, not as
    // a negative amount. Past this test a negative amount always has its minus in front, which the
    // erase below relies on.
    if (Montant.Arrondir(2) == Currency()) {
      montant = "0";
      statut = "62";
    } else if (Montant < Currency()) {
      montant.erase(0, 1);
      statut = "65";
    }
  }
  std::string c = "MOA+" + QualifiantParDefaut(Qualifiant) + ":" + FormaterElementEDI(montant, 13);
  // The cut at 13 characters can fall just after the decimal comma: 123456789012.50 leaves
  // "123456789012,", whose comma has to go.
  if (!c.empty() && c.back() == ',') c.pop_back();
  // "CEN" is a status for this function only: it prevents the automatic 62 or 65 and is not
  // written itself.
  if (!statut.empty() && statut != "CEN") {
    // Currency and qualifier are written even when empty, so that the status stays in its place: a
    // bare zero amount gives "MOA+ZZZ:0:::62".
    c += ":" + FormaterElementEDI(Devise, 3) + ":" + FormaterElementEDI(QualifiantDevise, 3) + ":" +
         FormaterElementEDI(statut, 3);
  } else if (!Devise.empty()) {
    c += ":" + FormaterElementEDI(Devise, 3);
  }
  return Segment(c);
}

std::string SegmentMOA(const std::string& Qualifiant, const std::string& Devise, const std::string& QualifiantDevise,
                       Currency Montant) {
  return SegmentMOA(Qualifiant, Devise, QualifiantDevise, Montant, std::string());
}

std::string SegmentMOA(const std::string& Devise, const std::string& QualifiantDevise, Currency Montant) {
  return SegmentMOA(std::string(), Devise, QualifiantDevise, Montant, std::string());
}

std::string SegmentMOA(Currency Montant) { return SegmentMOA(std::string(), std::string(), std::string(), Montant); }

// Writes the amount in whole units, without decimals. The sign is carried by the status alone, and
// the caller cannot give one: -12.7 is written 13 with status 65.
std::string SegmentMOASansCentimes(const std::string& Qualifiant, const std::string& Devise,
                                   const std::string& QualifiantDevise, Currency Montant) {
  const int64_t unites = Montant.Arrondir(0).PartieEntiere();
  std::string montant = Entier(std::llabs(unites));
  std::string statut;
  if (Montant == Currency()) {
    montant = "0";
    statut = "62";
  } else if (Montant < Currency()) {
    statut = "65";
  }
  std::string c = "MOA+" + QualifiantParDefaut(Qualifiant) + ":" + FormaterElementEDI(montant, 35);
  if (!statut.empty()) {
    c += ":" + FormaterElementEDI(Devise, 3) + ":" + FormaterElementEDI(QualifiantDevise, 3) + ":" + statut;
  } else if (!Devise.empty()) {
    c += ":" + FormaterElementEDI(Devise, 3);
  }
  return Segment(c);
}

namespace {

// Joins the pieces as components of one element, each escaped and shortened on its own so that the
// colons between them remain separators. If the only piece is empty, the three "+" go as well and
// the segment ends after the qualifier or the reference.
std::string CorpsFTX(const std::string& Qualifiant, const std::string& CodeReference,
                     const std::vector<std::string>& Morceaux) {
  std::string c = "FTX+" + QualifiantParDefaut(Qualifiant);
  if (!CodeReference.empty()) c += ":" + FormaterElementEDI(CodeReference, 17);
  c += "+++";
  for (size_t i = 0; i < Morceaux.size(); ++i) c += (i == 0 ? "" : ":") + FormaterElementEDI(Morceaux[i], 512);
  return Segment(SupprimerSeparateursFinaux(c, "+"));
}

}  // namespace

std::string SegmentFTX(const std::string& Qualifiant, const std::string& CodeReference, const std::string& Texte) {
  std::vector<std::string> morceaux;
  // The text is cut every 512 characters, not bytes, so no accented letter is split. 1300
  // characters give pieces of 512, 512 and 276. Six pieces at most are kept, and what lies beyond
  // 3072 characters is not written.
  const size_t longueur = utf8::Longueur(Texte);
  morceaux.push_back(utf8::Debut(Texte, 512));
  for (size_t debut = 512; debut < longueur && morceaux.size() < 6; debut += 512)
    morceaux.push_back(utf8::Milieu(Texte, debut, 512));
  return CorpsFTX(Qualifiant, CodeReference, morceaux);
}

std::string SegmentFTX(const std::string& CodeReference, const std::string& Texte) {
  return SegmentFTX(std::string(), CodeReference, Texte);
}

std::string SegmentFTXListe(const std::string& Liste) {
  std::string qualifiant, reference;
  std::string textes[5];
  static const char* const codes[5] = {"4440", "4440B", "4440T", "4440Q", "4440C"};
  // A code met twice keeps its last value, and an unknown code is passed over.
  for (const auto& [code, valeur] : LireListe(Liste)) {
    if (code == "4451") qualifiant = valeur;
    else if (code == "4441") reference = valeur;
    else
      for (int i = 0; i < 5; ++i)
        if (code == codes[i]) textes[i] = valeur;
  }
  // The first text is kept even when empty; the others are added only when filled, so a later text
  // moves up to the place of a missing one.
  std::vector<std::string> morceaux{textes[0]};
  for (int i = 1; i < 5; ++i)
    if (!textes[i].empty()) morceaux.push_back(textes[i]);
  return CorpsFTX(qualifiant, reference, morceaux);
}

// A name not in the table comes back unchanged, so a caller can give the format code itself:
// "SSAAMMJJ" and "102" both give "102".
std::string CodeFormatDateEDI(const std::string& Format) {
  static const struct {
    const char* Nom;
    const char* Code;
  } formats[] = {{"SSAAMMJJ", "102"}, {"SSAAMMJJHHMM", "203"}, {"SSAA", "602"}, {"SSAAT", "608"},
                 {"SSAAMM", "610"},   {"SSAAMMJJSSAAMMJJ", "718"}, {"Année", "801"}, {"Mois", "802"},
                 {"SSTM", "900"},     {"MMJJ", "106"}};
  for (const auto& f : formats)
    if (Format == f.Nom) return f.Code;
  return Format;
}

std::string SegmentDTM(const std::string& Qualifiant, const std::string& Valeur, const std::string& Format) {
  return Segment("DTM+" + QualifiantParDefaut(Qualifiant) + ":" + FormaterElementEDI(Valeur, 35) + ":" +
                 FormaterElementEDI(CodeFormatDateEDI(Format), 3));
}

std::string SegmentDTM(const std::string& Qualifiant, const std::string& Format, TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  // The date is written as eight digits whatever Format says, so Format has to name a form of that
  // length, such as SSAAMMJJ. The prefix kel:: is needed because the parameter Format hides the
  // function of the same name.
  return SegmentDTM(Qualifiant, kel::Format("%.4d%.2d%.2d", a, m, j), Format);
}

std::string SegmentDTMListe(const std::string& Liste) {
  // The format code written is the start of the last date code met: 718F gives 718. A list should
  // hold either 203 or the pair 718D and 718F, not both, since a 203 value is preferred to the
  // period whatever the last code was. The two ends can come in either order: 1 January and 31
  // December 2024 give "2024010120241231".
  std::string qualifiant, valeur203, debut, fin, dernier;
  auto dateTexte = [](const std::string& Texte) {
    int a = 0, m = 0, j = 0;
    DecodeDate(StrToDate(Trim(Texte)), a, m, j);
    return Format("%.4d%.2d%.2d", a, m, j);
  };
  for (const auto& [code, valeur] : LireListe(Liste)) {
    if (code == "R2005") {
      qualifiant = valeur;
      continue;
    }
    if (code == "203") {
      // This value is a date-time number in text form, whereas the ends of a period are dates as
      // one reads them, converted by dateTexte.
      const TDateTime dt = StrToFloat(Trim(valeur));
      int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
      DecodeDate(dt, a, m, j);
      DecodeTime(dt, h, n, s, ms);
      valeur203 = Format("%.4d%.2d%.2d%.2d%.2d", a, m, j, h, n);
    } else if (code == "718D") {
      debut = dateTexte(valeur);
    } else if (code == "718F") {
      fin = dateTexte(valeur);
    } else {
      // Skips the last line of the loop, so an unknown code cannot become the format code.
      continue;
    }
    dernier = code;
  }
  const std::string valeur = !valeur203.empty() ? valeur203 : debut + fin;
  return Segment("DTM+" + QualifiantParDefaut(qualifiant) + ":" + FormaterElementEDI(valeur, 35) + ":" +
                 FormaterElementEDI(dernier.substr(0, 3), 3));
}

std::string SegmentQTY(const std::string& Qualifiant, const std::string& Quantite, const std::string& Unite) {
  std::string c = "QTY+" + QualifiantParDefaut(Qualifiant) + ":" + FormaterElementEDI(Quantite, 35);
  if (!Unite.empty()) c += ":" + FormaterElementEDI(Unite, 3);
  return Segment(c);
}

std::string SegmentQTY(const std::string& Qualifiant, const std::string& Quantite) {
  return SegmentQTY(Qualifiant, Quantite, std::string());
}

// The quantity is written with only the decimals it needs, such as "12,5", and without a unit.
std::string SegmentQTY(const std::string& Qualifiant, Currency Quantite) {
  return SegmentQTY(Qualifiant, DecimalCourt(Quantite), std::string());
}

// Three forms come out. Without a second currency only the first usage and currency are written.
// With the rate "0" both currencies carry their type and no rate follows. With another rate the
// types are left out and the rate closes the segment.
std::string SegmentCUX(const std::string& Usage1, const std::string& Devise1, const std::string& Type1,
                       const std::string& Usage2, const std::string& Devise2, const std::string& Type2,
                       const std::string& Taux) {
  std::string c = "CUX+" + FormaterElementEDI(Usage1, 3) + ":" + FormaterElementEDI(Devise1, 3);
  if (Devise2.empty()) return Segment(c);
  if (Taux == "0") {
    c += ":" + FormaterElementEDI(Type1, 3) + "+" + FormaterElementEDI(Usage2, 3) + ":" + FormaterElementEDI(Devise2, 3) +
         ":" + Type2;
  } else {
    c += "+" + FormaterElementEDI(Usage2, 3) + ":" + FormaterElementEDI(Devise2, 3) + "+" + Taux;
  }
  return Segment(c);
}

std::string SegmentCUX(const std::string& Usage, const std::string& Devise) {
  return SegmentCUX(Usage, Devise, std::string(), std::string(), std::string(), std::string(), std::string());
}

std::string SegmentCUX(const std::string& Usage1, const std::string& Devise1, const std::string& Type1,
                       const std::string& Usage2, const std::string& Devise2, const std::string& Type2) {
  return SegmentCUX(Usage1, Devise1, Type1, Usage2, Devise2, Type2, "0");
}

std::string SegmentCUXListe(const std::string& Liste) {
  const auto elements = LireListe(Liste);
  // The elements count by their position and their codes are ignored: first the rate, then the
  // currency of usage 2, then that of usage 3. "a=1,5;b=EUR;c=USD" gives "CUX+3:USD+2:EUR+1,5". A
  // missing element counts as empty, so a list without a second currency gives the short form.
  auto valeur = [&](size_t i) { return i < elements.size() ? elements[i].second : std::string(); };
  return SegmentCUX("3", valeur(2), std::string(), "2", valeur(1), std::string(), valeur(0));
}

// A negative percentage is told by the added 65, so Pourcentage has to come without its minus.
std::string SegmentPCD(const std::string& Qualifiant, const std::string& Pourcentage, bool Negatif) {
  std::string c = "PCD+" + QualifiantParDefaut(Qualifiant) + ":" + FormaterElementEDI(Pourcentage, 10);
  if (Negatif) c += "+65";
  return Segment(c);
}

std::string SegmentPCD(const std::string& Qualifiant, const std::string& Pourcentage) {
  return SegmentPCD(Qualifiant, Pourcentage, false);
}

std::string SegmentPCD(const std::string& Qualifiant, TKELTypeChamp Format, Currency Valeur) {
  // A blank left by the display format would become part of the value, so it is removed. The minus
  // goes too, since the flag passed below tells the sign.
  std::string texte = StringReplace(KELFormater::Nombre(Valeur, Format), " ", "", rfReplaceAll);
  const bool negatif = Valeur < Currency();
  if (negatif) texte = StringReplace(texte, "-", "", rfReplaceAll);
  return SegmentPCD(Qualifiant, texte, negatif);
}

std::string SegmentPCD(TKELTypeChamp Format, Currency Valeur) { return SegmentPCD(std::string(), Format, Valeur); }

namespace {

// Street 1 gets its number on four digits in front ("12 RUE X" becomes "0012  RUE X").
std::string RueNumerotee(const std::string& Rue) {
  size_t n = 0;
  while (n < Rue.size() && Rue[n] >= '0' && Rue[n] <= '9') ++n;
  // A street without a number is given 0000, so the name always starts after four digits and a
  // blank.
  if (n == 0) return "0000 " + Rue;
  // Nine digits at most are converted, which keeps the number within a 32-bit integer. The rest of
  // the text starts after all the digits: "12BIS RUE X" becomes "0012 BIS RUE X".
  const std::string chiffres = Rue.substr(0, std::min<size_t>(n, 9));
  return Format("%.4d", StrToInt(chiffres)) + " " + Rue.substr(n);
}

}  // namespace

// Builds identifier, names and street apart, each without the colons of its empty end, then joins
// them. An empty part in the middle keeps its "+", so that those after it stay in position; only
// the empty parts at the end of the segment disappear. NomEtAdresse is joined as it comes, without
// escaping.
std::string SegmentNAD(const std::string& Qualifiant, const std::string& Identifiant, const std::string& ListeCodes,
                       const std::string& Agence, const std::string& NomEtAdresse, const std::string& Nom1,
                       const std::string& Nom2, const std::string& Nom3, const std::string& Nom4,
                       const std::string& FormatNom, const std::string& Rue1, const std::string& Rue2,
                       const std::string& Rue3, const std::string& Ville, const std::string& CodePostal,
                       const std::string& Pays) {
  std::string partie;
  // The defaults 100 and ZZZ complete an identifier; without one the code list and the agency are
  // left out, even when given.
  if (!Identifiant.empty()) {
    partie = SupprimerSeparateursFinaux(
        FormaterElementEDI(Identifiant, 35) + ":" +
            FormaterElementEDI(ListeCodes.empty() ? std::string("100") : ListeCodes, 17) + ":" +
            FormaterElementEDI(Agence.empty() ? std::string("ZZZ") : Agence, 3),
        ":");
  }
  // The format code is the sixth component of the name, after five name lines. The fifth is left
  // empty here, hence the double colon.
  const std::string noms =
      SupprimerSeparateursFinaux(FormaterElementEDI(Nom1, 35) + ":" + FormaterElementEDI(Nom2, 35) + ":" +
                                     FormaterElementEDI(Nom3, 35) + ":" + FormaterElementEDI(Nom4, 35) + "::" + FormatNom,
                                 ":");
  std::string rue;
  if (!Trim(Rue1).empty() || !Trim(Rue2).empty() || !Trim(Rue3).empty() || !Trim(CodePostal).empty()) {
    std::string r1 = Rue1;
    // A second or third line without a first gets the street "0", which RueNumerotee turns into
    // "0000": the line keeps its own place and does not pass for the street.
    if (Trim(r1).empty() && (!Trim(Rue2).empty() || !Trim(Rue3).empty())) r1 = "0";
    if (!Trim(r1).empty()) r1 = RueNumerotee(r1);
    rue = FormaterElementEDI(r1, 35);
    const std::string r2 = FormaterElementEDI(Rue2, 35);
    const std::string r3 = FormaterElementEDI(Rue3, 35);
    // The colon of the second line is written even when only the third is filled, which keeps the
    // third in its place.
    if (!r2.empty() || !r3.empty()) rue += ":" + r2;
    if (!r3.empty()) rue += ":" + r3;
    rue = SupprimerSeparateursFinaux(rue, ":");
  }
  std::string pays = Pays;
  // The codes of these five overseas departments are replaced by FR; any other country code goes
  // on unchanged.
  if (pays == "GP" || pays == "GF" || pays == "MQ" || pays == "RE" || pays == "YT") pays = "FR";
  // The double "+" leaves the element between the city and the postcode empty.
  const std::string c = "NAD+" + QualifiantParDefaut(Qualifiant) + "+" + partie + "+" + NomEtAdresse + "+" + noms + "+" +
                        rue + "+" + FormaterElementEDI(Ville, 35) + "++" + FormaterElementEDI(CodePostal, 17) + "+" +
                        FormaterElementEDI(pays, 3);
  return Segment(SupprimerSeparateursFinaux(c, "+"));
}

std::string SegmentNAD(const std::string& Qualifiant, const std::string& Identifiant, const std::string& ListeCodes,
                       const std::string& Agence, const std::string& NomEtAdresse, const std::string& Nom1,
                       const std::string& Nom2, const std::string& Nom3, const std::string& FormatNom,
                       const std::string& Rue1, const std::string& Rue2, const std::string& Rue3,
                       const std::string& Ville, const std::string& CodePostal, const std::string& Pays) {
  return SegmentNAD(Qualifiant, Identifiant, ListeCodes, Agence, NomEtAdresse, Nom1, Nom2, Nom3, std::string(), FormatNom,
                    Rue1, Rue2, Rue3, Ville, CodePostal, Pays);
}

std::string SegmentNADListe(const std::string& Liste) {
  std::string qualifiant, identifiant, listeCodes, agence, nomEtAdresse, formatNom, ville, codePostal, pays;
  std::string noms[4], rues[3];
  static const char* const codesNoms[4] = {"3036", "3036B", "3036T", "3036Q"};
  // Name and street codes can come several times in a list; their values are joined with a blank.
  // The other codes keep the last value read.
  auto joindre = [](std::string& Cible, const std::string& Valeur) {
    Cible = Cible.empty() ? Valeur : Cible + " " + Valeur;
  };
  bool rueLue = false;
  for (const auto& [code, brut] : LireListe(Liste)) {
    const std::string valeur = Trim(brut);
    if (code == "3035") qualifiant = valeur;
    else if (code == "3039" || code == "3039S" || code == "3039SN") identifiant = valeur;
    else if (code == "1131") listeCodes = valeur;
    else if (code == "3055") agence = valeur;
    else if (code == "3124") nomEtAdresse = valeur;
    else if (code == "3045") formatNom = valeur;
    else if (code == "3164") ville = valeur;
    else if (code == "3251") codePostal = valeur;
    else if (code == "3207") pays = valeur;
    else if (code == "3042") {
      // The number and the name of the street can come as two elements in either order: "12" then
      // "RUE X", or "RUE X" then "12", both give "12 RUE X". A number that comes later goes in
      // front, because RueNumerotee looks for it at the start.
      if (!rueLue) rues[0] = valeur;
      else if (EstNombreEntier(valeur)) rues[0] = rues[0].empty() ? valeur : valeur + " " + rues[0];
      else joindre(rues[0], valeur);
      rueLue = true;
    } else if (code == "3042B") joindre(rues[1], valeur);
    else if (code == "3042T") joindre(rues[2], valeur);
    else
      for (int i = 0; i < 4; ++i)
        if (code == codesNoms[i]) joindre(noms[i], valeur);
  }
  return SegmentNAD(qualifiant, identifiant, listeCodes, agence, nomEtAdresse, noms[0], noms[1], noms[2], noms[3],
                    formatNom, rues[0], rues[1], rues[2], ville, codePostal, pays);
}

std::string SegmentCOM(const std::string& Numero1, const std::string& Canal1, const std::string& Numero2,
                       const std::string& Canal2, const std::string& Numero3, const std::string& Canal3) {
  std::string c = "COM+" + FormaterElementEDI(Numero1, 512) + ":" + FormaterElementEDI(Canal1, 3);
  // The second and third pairs depend on their number alone: a channel without a number is not
  // written.
  if (!Numero2.empty()) c += "+" + FormaterElementEDI(Numero2, 512) + ":" + FormaterElementEDI(Canal2, 3);
  if (!Numero3.empty()) c += "+" + FormaterElementEDI(Numero3, 512) + ":" + FormaterElementEDI(Canal3, 3);
  return Segment(c);
}

std::string SegmentCOM(const std::string& Numero, const std::string& Canal) {
  return SegmentCOM(Numero, Canal, std::string(), std::string(), std::string(), std::string());
}

std::string SegmentCCI(const std::string& Caracteristique, const std::string& ListeCodes) {
  return Segment("CCI+++" + FormaterElementEDI(Caracteristique, 17) + ":" + FormaterElementEDI(ListeCodes, 3) + ":211");
}

std::string SegmentCCI(const std::string& Caracteristique) { return SegmentCCI(Caracteristique, "LIS"); }

std::string SegmentCAV(const std::string& CodeValeur, const std::string& ListeCodes, const std::string& TexteValeur) {
  std::string c = "CAV+" + FormaterElementEDI(CodeValeur, 4) + ":" + FormaterElementEDI(ListeCodes, 17) + ":211";
  if (!TexteValeur.empty()) c += ":" + FormaterElementEDI(TexteValeur, 35);
  return Segment(c);
}

std::string SegmentCAV(const std::string& CodeValeur, const std::string& ListeCodes) {
  return SegmentCAV(CodeValeur, ListeCodes, std::string());
}

namespace {

// A second holder without a first keeps its place: account C and holder B give "C::B". The account
// itself is joined as it comes, while the holders are escaped and cut at 35 characters.
std::string CompteFII(const std::string& Compte, const std::string& Titulaire1, const std::string& Titulaire2) {
  std::string c = Compte;
  const std::string t1 = FormaterElementEDI(Titulaire1, 35);
  const std::string t2 = FormaterElementEDI(Titulaire2, 35);
  if (!t1.empty() || !t2.empty()) c += ":" + t1;
  if (!t2.empty()) c += ":" + t2;
  return c;
}

}  // namespace

std::string SegmentFII(const std::string& Partie, const std::string& Compte, const std::string& Titulaire1,
                       const std::string& Titulaire2, const std::string& Etablissement, const std::string& Guichet) {
  // This form writes the bank and the branch with their code lists even when they are empty; the
  // form without a branch leaves the whole part out when there is no bank.
  return Segment("FII+" + Partie + "+" + CompteFII(Compte, Titulaire1, Titulaire2) + "+" + Etablissement + ":25:108:" +
                 Guichet + ":25:108");
}

std::string SegmentFII(const std::string& Partie, const std::string& Compte, const std::string& Titulaire1,
                       const std::string& Titulaire2, const std::string& Etablissement) {
  std::string c = "FII+" + Partie + "+" + CompteFII(Compte, Titulaire1, Titulaire2);
  if (!Etablissement.empty()) c += "+" + Etablissement + ":25:108";
  return Segment(c);
}

std::string SegmentFIIListe(const std::string& Liste) {
  // The party is OR by default, and an element 3035 with an empty value gives OR again.
  std::string partie = "OR", compte, t1, t2, etablissement, guichet;
  for (const auto& [code, valeur] : LireListe(Liste)) {
    if (code == "3035") partie = valeur.empty() ? std::string("OR") : valeur;
    else if (code == "3194") compte = valeur;
    else if (code == "3192") t1 = valeur;
    else if (code == "3192B") t2 = valeur;
    else if (code == "3433") etablissement = valeur;
    else if (code == "3434") guichet = valeur;
  }
  return SegmentFII(partie, compte, t1, t2, etablissement, guichet);
}

std::string SegmentCPT(const std::string& Qualifiant, const std::string& Compte, const std::string& Code,
                       const std::string& Valeur1, const std::string& Valeur2) {
  // Empty labels at the end go with their colons: without code and values the segment stops at
  // "PC:211".
  return Segment(SupprimerSeparateursFinaux("CPT+" + Qualifiant + "+" + FormaterElementEDI(Compte, 35) + ":PC:211:" +
                                                FormaterElementEDI(Code, 17) + ":" + FormaterElementEDI(Valeur1, 35) +
                                                ":" + FormaterElementEDI(Valeur2, 35),
                                            ":"));
}

std::string SegmentLIN(int32_t Numero) { return Segment("LIN+" + Entier(Numero)); }

std::string SegmentEQN(int32_t Numero1, int32_t Numero2) {
  return Segment("EQN+" + Entier(Numero1) + ":" + Entier(Numero2));
}

// ---- Security segments -----------------------------------------------------------------------------------------------

std::string SegmentUSH(const std::string& S1, const std::string& S2, const std::string& S3, const std::string& S4,
                       const std::string& S5, const std::string& S6) {
  // S1 to S6 are joined as they come. A part can therefore hold separators of its own, but a
  // special character inside a value must already be escaped.
  return Segment("USH+" + S1 + "+" + S2 + "+" + S3 + "+" + S4 + "+" + S5 + "+" + S6);
}
std::string SegmentUSC(const std::string& S1, const std::string& S2) { return Segment("USC++++" + S1 + "+" + S2); }
std::string SegmentUSR(const std::string& S1, const std::string& S2) {
  // Unlike most of the security segments this one escapes its values, and the release characters
  // count in the 1024 allowed.
  return Segment("USR+" + FormaterElementEDI(S1, 3) + ":" + FormaterElementEDI(S2, 1024));
}
std::string SegmentUSB(const std::string& S1, const std::string& S2, const std::string& S3, const std::string& S4) {
  return Segment("USB+" + S1 + "++" + S2 + ":" + S3 + "+" + S4);
}
std::string SegmentUSX(const std::string& S1) { return Segment("USX++++" + S1); }
std::string SegmentUSY(const std::string& S1, const std::string& S2, const std::string& S3) {
  return Segment("USY+" + S1 + "+" + S2 + ":" + S3);
}
std::string SegmentUST(const std::string& S1) { return Segment("UST+" + FormaterElementEDI(S1, 14)); }

// ---- Reading ------------------------------------------------------------------------------------------------------------

std::string ExtraireSegment(std::string& Texte) {
  // Takes the first segment, terminator included, off the front of Texte. The first apostrophe
  // counts as the end even after a "?", so escaped ones must be masked beforehand, as
  // DecouperSegmentsEDI does. Without any apostrophe the rest is thrown away and an empty text
  // returned, so a loop over Texte comes to an end.
  const size_t fin = Texte.find('\'');
  if (fin == std::string::npos) {
    Texte.clear();
    return std::string();
  }
  std::string r = Texte.substr(0, fin + 1);
  Texte.erase(0, fin + 1);
  return r;
}

void AjouterSautsDeLigne(std::string& Segment) { Segment = StringReplace(Segment, "'", "'\r\n", rfReplaceAll); }

// Lays a text out for reading, with the segments that belong together on one line. Text after the
// last terminator is not returned.
std::string DecouperSegmentsEDI(const std::string& Texte) {
  std::string t = StringReplace(Texte, "??", "?£", rfReplaceAll);
  t = StringReplace(t, "?'", "?§", rfReplaceAll);
  auto commence = [](const std::string& s, const char* tete) { return s.rfind(tete, 0) == 0; };
  std::string r;
  while (t.find('\'') != std::string::npos) {
    std::string ligne;
    if (commence(t, "CCI")) {
      // A CCI shares its line with the segment after it.
      ligne = ExtraireSegment(t);
      ligne += ExtraireSegment(t);
    } else if (commence(t, "SEQ")) {
      ligne = ExtraireSegment(t);
      const std::string suivant = ExtraireSegment(t);
      // When a CCI comes third, SEQ, the segment after it, the CCI and its own next segment share
      // one line. A second segment holding VAL:LAR: is then left out of the result; without a CCI
      // it is kept.
      const bool valeurLarge = suivant.find("VAL:LAR:") != std::string::npos;
      if (commence(t, "CCI")) {
        if (!valeurLarge) ligne += suivant;
        ligne += ExtraireSegment(t);
        ligne += ExtraireSegment(t);
      } else {
        ligne += suivant;
      }
    } else {
      ligne = ExtraireSegment(t);
    }
    r += ligne + "\r\n";
  }
  r = StringReplace(r, "?§", "?'", rfReplaceAll);
  return StringReplace(r, "?£", "??", rfReplaceAll);
}

// ---- The interchange file --------------------------------------------------------------------------------------------

std::string TexteEDIEnLatin1(const std::string& Texte) {
  // Each character gives exactly one byte, so the lengths counted in characters by
  // FormaterElementEDI still hold in the file.
  std::string r;
  r.reserve(Texte.size());
  size_t pos = 0;
  while (pos < Texte.size()) {
    const char32_t c = utf8::Lire(Texte, pos);
    // A filed interchange holds no line break, and a byte beyond Latin-1 would be another character for the
    // recipient: both become blanks rather than change the meaning of the segment.
    if (c < 32 || c == 127 || c > 255) r += ' ';
    else r += static_cast<char>(static_cast<unsigned char>(c));
  }
  return r;
}

TFichierEDI::TFichierEDI(const std::string& Chemin) : FChemin(Chemin) {
  // An existing file of that name is emptied. Binary mode keeps the platform from changing the
  // bytes written.
  FFlux.open(Chemin, std::ios::binary | std::ios::trunc);
  if (!FFlux) throw EGestion(Format("Impossible de créer le fichier \"%s\" !", Chemin));
}

TFichierEDI::~TFichierEDI() {
  // The file is still open here only if Fermer was not called, for instance when an exception
  // unwinds the generation. The close gives no report, as a destructor is no place to throw.
  if (FFlux.is_open()) FFlux.close();
}

// Writes the segment as it comes, adding neither terminator nor line break. Line breaks put in by
// AjouterSautsDeLigne would reach the file as blanks.
void TFichierEDI::Ecrire(const std::string& Segment) {
  const std::string octets = TexteEDIEnLatin1(Segment);
  FFlux.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  // Success here only means that the stream took the bytes: some may still be in its buffer, and a
  // full disk may show only in Fermer.
  if (!FFlux) throw EGestion(Format("Erreur d'écriture dans le fichier \"%s\" !", FChemin));
}

void TFichierEDI::Fermer() {
  // A second call does nothing, so calling Fermer again is allowed.
  if (!FFlux.is_open()) return;
  // The flush sends out what is still buffered, so that its failure shows now. The file is closed
  // before the exception is thrown, and the destructor then finds nothing left to do.
  FFlux.flush();
  const bool ok = static_cast<bool>(FFlux);
  FFlux.close();
  if (!ok || FFlux.fail()) throw EGestion(Format("Erreur d'écriture dans le fichier \"%s\" !", FChemin));
}

}  // namespace kel
