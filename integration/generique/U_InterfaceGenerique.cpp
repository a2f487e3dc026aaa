// Definitions of the generic interfaces and the reading of their source lines (see the header).
#include "integration/generique/U_InterfaceGenerique.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Column names are plain text here, tied to the table INTERFACE_BALANCE by spelling alone, so the
// compiler does not catch a wrong one. Val names the column that completes a start and a length:
// the _VAL column of a "Code D\C" row, the radical of an auxiliary. The last two rows have no
// place in a line, so Val is their sole column. The array size must follow the rows: one row too
// few would leave null pointers at the end.
const std::array<TChampsParam, 18> ChampsParamBalance{{
    {"Compte", "IB_CPT_POS", "IB_CPT_LG", ""},
    {"Intitulé", "IB_INT_POS", "IB_INT_LG", ""},
    {"Auxiliaire client", "IB_AUX_CLI_POS", "IB_AUX_CLI_LG", "IB_AUX_CLI_RADICAL"},
    {"Auxiliaire Fournisseur", "IB_AUX_FOUR_POS", "IB_AUX_FOUR_LG", "IB_AUX_FOUR_RADICAL"},
    {"Débit N", "IB_DEB_N_POS", "IB_DEB_N_LG", ""},
    {"Crédit N", "IB_CRE_N_POS", "IB_CRE_N_LG", ""},
    {"Code D\\C N", "IB_DC_N_POS", "IB_DC_N_LG", "IB_DC_N_VAL"},
    {"Débit N - 1", "IB_DEB_NM1_POS", "IB_DEB_NM1_LG", ""},
    {"Crédit N - 1", "IB_CRE_NM1_POS", "IB_CRE_NM1_LG", ""},
    {"Code D\\C N - 1", "IB_DC_NM1_POS", "IB_DC_NM1_LG", "IB_DC_NM1_VAL"},
    {"Débit N - 2", "IB_DEB_NM2_POS", "IB_DEB_NM2_LG", ""},
    {"Crédit N - 2", "IB_CRE_NM2_POS", "IB_CRE_NM2_LG", ""},
    {"Code D\\C N - 2", "IB_DC_NM2_POS", "IB_DC_NM2_LG", "IB_DC_NM2_VAL"},
    {"Débit N + 1", "IB_DEB_NP1_POS", "IB_DEB_NP1_LG", ""},
    {"Crédit N + 1", "IB_CRE_NP1_POS", "IB_CRE_NP1_LG", ""},
    {"Code D\\C N + 1", "IB_DC_NP1_POS", "IB_DC_NP1_LG", "IB_DC_NP1_VAL"},
    {"Entête", "", "", "IB_ENTETE"},
    {"Séparateur texte", "", "", "IB_SEP_TXT"},
}};

// The date formats sit in the Val of the two year rows, IE_FORMAT_DATE and IE_FORMAT_DATE_ECH; the
// month and day rows have none.
const std::array<TChampsParam, 31> ChampsParamEcriture{{
    {"Journal", "IE_JNL_POS", "IE_JNL_LG", ""},
    {"Année", "IE_ANNEE_POS", "IE_ANNEE_LG", "IE_FORMAT_DATE"},
    {"Mois", "IE_MOIS_POS", "IE_MOIS_LG", ""},
    {"Jour", "IE_JOUR_POS", "IE_JOUR_LG", ""},
    {"Pièce", "IE_PIECE_POS", "IE_PIECE_LG", ""},
    {"Facture", "IE_FACTURE_POS", "IE_FACTURE_LG", ""},
    {"Compte", "IE_CPT_POS", "IE_CPT_LG", ""},
    {"Intitulé compte", "IE_LIB_CPT_POS", "IE_LIB_CPT_LG", ""},
    {"Libellé écriture", "IE_INT_POS", "IE_INT_LG", ""},
    {"Débit N", "IE_DEB_POS", "IE_DEB_LG", ""},
    {"Crédit N", "IE_CRE_POS", "IE_CRE_LG", ""},
    {"Code D\\C N", "IE_DC_POS", "IE_DC_LG", "IE_DC_VAL"},
    {"Devise", "IE_DEV_POS", "IE_DEV_LG", ""},
    {"Taux", "IE_TAUX_POS", "IE_TAUX_LG", ""},
    {"Lettrage", "IE_LET_POS", "IE_LET_LG", ""},
    {"Année échéance", "IE_ANNEE_ECH_POS", "IE_ANNEE_ECH_LG", "IE_FORMAT_DATE_ECH"},
    {"Mois échéance", "IE_MOIS_ECH_POS", "IE_MOIS_ECH_LG", ""},
    {"Jour échéance", "IE_JOUR_ECH_POS", "IE_JOUR_ECH_LG", ""},
    {"Section analytique 1", "IE_SEC1_POS", "IE_SEC1_LG", ""},
    {"Section analytique 2", "IE_SEC2_POS", "IE_SEC2_LG", ""},
    {"Section analytique 3", "IE_SEC3_POS", "IE_SEC3_LG", ""},
    {"Libellé analytique", "IE_LIB_ANA_POS", "IE_LIB_ANA_LG", ""},
    {"Auxiliaire client", "IE_AUX_CLI_POS", "IE_AUX_CLI_LG", "IE_AUX_CLI_RADICAL"},
    {"Auxiliaire Fournisseur", "IE_AUX_FOUR_POS", "IE_AUX_FOUR_LG", "IE_AUX_FOUR_RADICAL"},
    {"Unité", "IE_UNITE_POS", "IE_UNITE_LG", ""},
    {"Quantité", "IE_QU_POS", "IE_QU_LG", ""},
    {"Règlement", "IE_RGLT_POS", "IE_RGLT_LG", "IE_RGLT_TYPES"},
    {"Champ libre 1", "IE_SAISIELIBRE1_POS", "IE_SAISIELIBRE1_LG", ""},
    {"Champ libre 2", "IE_SAISIELIBRE2_POS", "IE_SAISIELIBRE2_LG", ""},
    {"Entête", "", "", "IE_ENTETE"},
    {"Séparateur texte", "", "", "IE_SEP_TXT"},
}};

std::string SeparateurInterface(const std::string& CodeSep) {
  if (CodeSep == "P") return ";";
  if (CodeSep == "V") return ",";
  if (CodeSep == "E") return " ";
  if (CodeSep == "T") return "\t";
  if (CodeSep == "I") return "|";
  // A whole UTF-8 character, which may span several bytes, so callers must step by the size of the
  // result, as ProtegerSeparateurs and TDecoupeLigne::Definir do.
  return utf8::Debut(CodeSep, 1);
}

// Text outside the qualifiers is copied in one block up to the next q, then the inner loop walks
// the quoted part. With code "P" and the qualifier ", the line A;"B;C";D gives A;BSEP_FICC;D,
// which cuts into three fields; RestaurerSeparateur must come after the cut to bring back B;C.
std::string ProtegerSeparateurs(const std::string& Ligne, const std::string& CodeSep, const std::string& Qualificateur) {
  const std::string q = utf8::Debut(Qualificateur, 1);
  const std::string s = SeparateurInterface(CodeSep);
  if (q.empty()) return Ligne;
  // Past this offset only blanks and control characters remain (what Trim drops).
  size_t finUtile = Ligne.size();
  while (finUtile > 0 && static_cast<unsigned char>(Ligne[finUtile - 1]) <= ' ') --finUtile;

  std::string r;
  r.reserve(Ligne.size() + 16);
  size_t p = 0;
  while (true) {
    const size_t posQ = Ligne.find(q, p);
    if (posQ == std::string::npos) {
      if (p < finUtile) r.append(Ligne, p, std::string::npos);
      break;
    }
    r.append(Ligne, p, posQ - p);
    bool dedans = false;
    size_t i = posQ;
    while (i < Ligne.size()) {
      // Reached when a qualifier is not closed: the quoted part runs to finUtile and the trailing
      // blanks are dropped. Moving i to the end stops the outer loop too.
      if (i >= finUtile) {
        i = Ligne.size();
        break;
      }
      if (Ligne.compare(i, q.size(), q) == 0) {
        i += q.size();
        dedans = !dedans;
        if (!dedans) break;
        continue;
      }
      // The test for an empty s is needed: an empty string matches at every offset without moving
      // i, and the loop would not end.
      if (dedans && !s.empty() && Ligne.compare(i, s.size(), s) == 0) {
        r += SEP_FIC;
        i += s.size();
        continue;
      }
      size_t suivant = i;
      // Lire moves suivant past one whole character, so a multi-byte character is copied unbroken
      // and the comparisons above start on character boundaries.
      utf8::Lire(Ligne, suivant);
      r.append(Ligne, i, suivant - i);
      i = suivant;
    }
    p = i;
    if (p >= Ligne.size()) break;
  }
  return r.empty() ? Ligne : r;
}

std::string NeutraliserCaracteres(const std::string& Ligne, const std::string& CarIgnore) {
  std::string r = Ligne;
  size_t pos = 0;
  while (pos < CarIgnore.size()) {
    const size_t debut = pos;
    const char32_t c = utf8::Lire(CarIgnore, pos);
    if (c == U' ') continue;
    const std::string car = CarIgnore.substr(debut, pos - debut);
    // The length is kept in characters, not in bytes: an é, two bytes in UTF-8, becomes a one-byte
    // blank, and fixed-width columns stay in place.
    r = StringReplace(r, car, " ", rfReplaceAll);
  }
  return r;
}

std::string RestaurerSeparateur(const std::string& Texte, const std::string& CodeSep) {
  if (Texte.find(SEP_FIC) == std::string::npos) return Texte;
  return StringReplace(Texte, SEP_FIC, SeparateurInterface(CodeSep), rfReplaceAll);
}

// ---- TLecteurGenerique ----------------------------------------------------------------------------------

TLecteurGenerique::TLecteurGenerique(const std::string& Fichier, bool FormatWin)
    : FLecteur(std::make_unique<TLecteurIN>(Fichier)), FUTF8(KELFichier::EstFichierUTF8(Fichier)),
      FFormatWin(FormatWin) {
  FLecteur->SetCRIsoleDansLigne(true);
}

// Defined here because the header just declares TLecteurIN, and unique_ptr needs the complete type
// to delete it.
TLecteurGenerique::~TLecteurGenerique() = default;

bool TLecteurGenerique::LireLigne(std::string& Ligne) {
  std::string octets;
  if (!FLecteur->LireLigne(octets)) return false;
  // Done on the raw bytes, before decoding, so a NUL takes exactly one column. At the end of the
  // file Ligne is left untouched.
  std::replace(octets.begin(), octets.end(), '\0', ' ');
  Ligne = Decoder(octets, FUTF8, FFormatWin);
  return true;
}

bool TLecteurGenerique::DerniereLigneSansFin() const { return FLecteur->DerniereLigneSansFin(); }

std::string TLecteurGenerique::Decoder(const std::string& Octets, bool UTF8, bool FormatWin) {
  if (UTF8) return KELChaine::ConvertirUTF8EnString(Octets);
  return FormatWin ? pagescode::DepuisANSI(Octets) : pagescode::DepuisOEM(Octets);
}

// ---- TDecoupeLigne --------------------------------------------------------------------------------------

TDecoupeLigne::TDecoupeLigne(const std::string& CodeSep)
    : FFixe(CodeSep == "X"), FSep(FFixe ? std::string() : SeparateurInterface(CodeSep)) {}

// The previous line's fields are dropped first, so one object can serve a whole file. In fixed
// width nothing is cut here: Champ takes its substring from FLigne on demand.
void TDecoupeLigne::Definir(const std::string& Ligne) {
  FLigne = Ligne;
  FChamps.clear();
  if (FFixe) return;
  if (FSep.empty()) {
    FChamps.push_back(Ligne);
    return;
  }
  size_t p = 0;
  while (true) {
    const size_t s = Ligne.find(FSep, p);
    if (s == std::string::npos) {
      // The text after the last separator is a field even when empty: with ";", "a;b;" gives "a",
      // "b" and "".
      FChamps.push_back(Ligne.substr(p));
      break;
    }
    FChamps.push_back(Ligne.substr(p, s - p));
    p = s + FSep.size();
    // A separator was just passed, so one more field is bound to follow: 5000 separators give 5001
    // fields and pass, the 5001st separator raises.
    if (static_cast<int32_t>(FChamps.size()) >= NbChampsMax)
      throw EConvertError(Format("La ligne compte plus de %d champs.", NbChampsMax));
  }
}

std::string TDecoupeLigne::Champ(int32_t Pos, int32_t Lg) const {
  if (Pos <= 0) return std::string();
  if (FFixe) {
    if (Lg <= 0) return std::string();
    // Pos counts from 1 and Milieu from 0: Pos 3 and Lg 5 on "411000CLIENT" give "1000C".
    return utf8::Milieu(FLigne, static_cast<size_t>(Pos - 1), static_cast<size_t>(Lg));
  }
  if (Pos > static_cast<int32_t>(FChamps.size())) return std::string();
  return FChamps[static_cast<size_t>(Pos - 1)];
}

}  // namespace kel
