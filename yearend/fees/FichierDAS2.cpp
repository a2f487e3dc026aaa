// The EDI-DAS2 file (see FichierDAS2.h).
#include "yearend/fees/FichierDAS2.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/ControlesEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "yearend/fees/CerfaDAS2.h"
#include "yearend/fees/Das2.h"

namespace kel {

namespace {

// Builds the text of the EDI-DAS2 return and writes its support copy. GenererTexteDAS2 drives the
// work: it walks the DAS2 rows, loads the declarant at the first beneficiary kept, loads each
// beneficiary and hands it to one TFichierDAS2. That object appends records and accumulates the
// count and totals, so records "300" and "310" have to come after the last "210". TEnreg assembles
// a record zone by zone and refuses to deliver it at any length other than this constant. Errors
// on the data are gathered along the way, and a single one leaves the text empty.
constexpr size_t LongueurEnreg = 672;

const KELValSQL& LitteralJet() { return KELValSQLJet::Instance(); }
// A missing column and a NULL both read as empty, so the callers test one case only; the two
// readers below give 0 in the same way.
std::string ChampTexte(TKELQuery& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
Currency ChampMontant(TKELQuery& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
int32_t ChampEntier(TKELQuery& Q, const std::string& Champ) {
  TField* f = Q.FindField(Champ);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

// A record being written, zone after zone; widths count characters.
class TEnreg {
public:
  // Cuts on the right, then pads with blanks on the right. Both steps count characters, not bytes:
  // "Été" in a zone of 5 gives three letters and two blanks, 7 bytes in UTF-8. The cut comes
  // first, since a longer text would make the unsigned subtraction wrap round.
  TEnreg& Txt(const std::string& V, size_t Largeur) {
    std::string v = utf8::Debut(V, Largeur);
    FTexte += v + std::string(Largeur - utf8::Longueur(v), ' ');
    return *this;
  }
  TEnreg& Blanc(size_t Largeur) { return Txt("", Largeur); }
  // Appended as it stands, without a width: the caller gives exactly the characters of the zone,
  // and a slip shows up only in Fin.
  TEnreg& Lit(const std::string& V) {
    FTexte += V;
    return *this;
  }
  TEnreg& Zero(size_t Largeur) { return Lit(std::string(Largeur, '0')); }
  // A number wider than its zone is never cut: cut, it would declare another figure.
  TEnreg& Num(int64_t V, size_t Largeur) {
    // The zone has no room for a sign, so a negative value becomes 0; 7 in a zone of 4 gives
    // "0007".
    const std::string s = std::to_string(V < 0 ? 0 : V);
    if (s.size() > Largeur)
      throw EGestion(Format("Le montant %s ne tient pas dans une zone de %d chiffres du fichier EDI-DAS2 !", s.c_str(),
                            static_cast<int>(Largeur)));
    return Lit(std::string(Largeur - s.size(), '0') + s);
  }
  // The amount brought to a whole euro, half away from zero.
  static int64_t Euros(Currency V) { return V.Arrondir(0).PartieEntiere(); }
  // Measures the rounded amount, the one that is written: 9 999 999 999.50 becomes 10 000 000 000,
  // eleven digits, and no longer fits a zone of 10. A minus sign counts as one character. Callers
  // ask this before Mt, which throws.
  static bool Tient(Currency V, size_t Largeur) { return std::to_string(Euros(V)).size() <= Largeur; }
  TEnreg& Mt(Currency V, size_t Largeur) { return Num(Euros(V), Largeur); }
  // The block takes 129 characters with the commune, 103 without; changing a width here shifts
  // each record that holds an address, whose closing blanks then have to be adjusted.
  TEnreg& Adresse(const TAdresseEDI& A, bool AvecCommune) {
    Txt(A.Complement, 32).Blanc(1).Txt(A.NumeroVoie, 4).Txt(A.IndiceRepetition, 1).Blanc(1).Txt(A.Voie, 26).Txt(A.Insee, 5).Blanc(1);
    if (AvecCommune) Txt(A.Commune, 26);
    return Txt(A.CodePostal, 5).Blanc(1).Txt(A.Bureau, 26);
  }
  // A false condition still writes one blank, so the zones after it keep their position.
  TEnreg& Flag(bool Condition, const char* Code) { return Txt(Condition ? Code : "", 1); }
  // Guards the fixed layout: the zones have to add up to 672 characters, the CR LF coming on top.
  // A mismatch is an error in the widths coded here, not in the user's data, hence logic_error and
  // not EGestion.
  std::string Fin() const {
    if (utf8::Longueur(FTexte) != LongueurEnreg) throw std::logic_error("Enregistrement EDI-DAS2 de longueur " + std::to_string(utf8::Longueur(FTexte)));
    return FTexte + "\r\n";
  }

private:
  std::string FTexte;
};

bool Autorise(char32_t C) {
  if (C == ' ' || C == '@' || (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z')) return true;
  for (char32_t a : {U'à', U'â', U'ç', U'è', U'é', U'ê', U'î', U'ô', U'ù', U'û'})
    if (C == a) return true;
  return false;
}

// Only a plain whole number of at most nine digits is converted, which keeps stoll from throwing:
// "12" gives "0012", while "12 bis" and an empty text give "0000".
std::string NumeroVoieEDI(const std::string& Numero) {
  const std::string n = Trim(FiltrerCaracteresEDI(Numero));
  int64_t v = 0;
  bool entier = !n.empty() && n.size() <= 9;
  for (char c : n) entier = entier && std::isdigit(static_cast<unsigned char>(c));
  if (entier) v = std::stoll(n);
  std::string s = std::to_string(v);
  if (s.size() < 4) s = std::string(4 - s.size(), '0') + s;
  return s.substr(0, 4);
}

// The outer Trim removes the joining blank when either part is empty.
std::string Concat(const std::string& A, const std::string& B) { return Trim(Trim(A) + " " + Trim(B)); }

}  // namespace

// Each refused character gives exactly one blank, so the length in characters stays that of the
// trimmed text: "S.A. Dupont" becomes "S A  Dupont", with two blanks before the name.
std::string FiltrerCaracteresEDI(const std::string& Texte) {
  const std::string t = Trim(Texte);
  std::string r;
  size_t pos = 0;
  while (pos < t.size()) {
    const char32_t c = utf8::Lire(t, pos);
    if (Autorise(c)) utf8::Ajouter(r, c);
    else r += ' ';
  }
  return r;
}

TAdresseEDI AdresseEDI(const std::string& Hameau, const std::string& Complement, const std::string& NumeroVoie, const std::string& Voie,
                       const std::string& Insee, const std::string& Bureau, const std::string& CodePostal, const TTypesVoieEDI& Types) {
  TAdresseEDI a;
  a.Complement = FiltrerCaracteresEDI(Concat(Hameau, Complement));
  a.NumeroVoie = NumeroVoieEDI(NumeroVoie);
  const std::string voie = FiltrerCaracteresEDI(Voie);
  // Searched in the whole street text, before the line below replaces the street type by its code;
  // the lower-case copy serves this search only.
  a.IndiceRepetition = ChercherMotListeEDI(utf8::MinusculesAscii(voie));
  a.Voie = voie.empty() ? std::string() : RemplacerLibelleParCodeEDI(voie, Types);
  // A code of any other length, an empty one included, is written as five zeros instead of being
  // cut or padded.
  a.Insee = utf8::Longueur(Insee) == 5 ? Insee : "00000";
  // One stored value fills both zones, the commune and the post office.
  a.Commune = a.Bureau = FiltrerCaracteresEDI(Bureau);
  a.CodePostal = FiltrerCaracteresEDI(CodePostal);
  return a;
}

TTypesVoieEDI LireTypesVoieEDI() {
  TTypesVoieEDI t;
  // The table is optional: without it the list is empty and the addresses are still built.
  if (!KELBdd::ExisteTable("DB_C_PLAQVR", "EDI_CNV")) return t;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT EDI_LIB, EDI_CODE FROM EDI_CNV");
  for (q->First(); !q->Eof(); q->Next()) t.emplace_back(ChampTexte(*q, "EDI_LIB"), ChampTexte(*q, "EDI_CODE"));
  return t;
}

void TFichierDAS2::Ajouter(const std::string& Enreg) { FTexte += Enreg; }

namespace {
// The 24 characters that open records "020", "210" and "300". Records "010" and "310" write their
// own opening, with twelve zeros or twelve nines in place of the twelve characters between the
// SIREN and the record code.
TEnreg EnteteEnreg(const TDeclarantDAS2& D, int32_t Annee, const char* Code) {
  TEnreg e;
  e.Txt(D.Siren, 9).Txt(D.Nic, 5).Lit("01").Num(Annee, 4).Lit("4").Lit(Code);
  return e;
}
}  // namespace

// The zones before the final blanks come to 383 characters, two address blocks of 129 among them,
// and 289 blanks bring them to 672. Any zone widened here has to be taken from the blanks.
void TFichierDAS2::EcrireEnreg010() {
  const TDeclarantDAS2& d = FDeclarant;
  TEnreg e;
  e.Txt(d.Siren, 9).Zero(12).Lit("010").Blanc(14).Txt(d.Ape, 5).Blanc(4).Txt(d.Nom, 50).Adresse(d.Adresse, true).Blanc(8).Lit("X");
  e.Txt(d.Siren + d.Nic, 14).Blanc(5).Adresse(d.Adresse, true).Blanc(289);
  Ajouter(e.Fin());
}

void TFichierDAS2::EcrireEnreg020() {
  const TDeclarantDAS2& d = FDeclarant;
  TEnreg e = EnteteEnreg(d, FAnnee, "020");
  e.Blanc(14).Txt(d.Ape, 5).Zero(9).Zero(5).Blanc(41).Txt(d.Nom, 50).Adresse(d.Adresse, true).Txt(d.Profession, 40).Blanc(53).Lit("N");
  e.Blanc(3).Lit("N").Blanc(297);
  Ajouter(e.Fin());
}

void TFichierDAS2::EcrireEnreg210(const TBeneficiaireDAS2& B) {
  ++FNb;
  TEnreg e = EnteteEnreg(FDeclarant, FAnnee, "210");
  e.Txt(B.Siret, 14).Txt(B.NomFamille, 30).Txt(B.Prenom, 20).Txt(B.RaisonSociale, 50).Txt(B.Profession, 30).Adresse(B.Adresse, true);
  bool negatif = false, large = false;
  // Runs up to mdTVA, so the VAT amount is checked too although it is written apart. The sign is
  // tested on the unrounded amount: -0.40 is listed even though it would round to 0.
  for (int i = mdHonoraires; i <= mdTVA; ++i) {
    negatif = negatif || B.Montants[i] < Currency();
    large = large || !TEnreg::Tient(B.Montants[i], 10);
  }
  // A negative amount, or one wider than its ten digits, does not fit a number zone: the beneficiary is listed
  // (nothing is stored then) and its zone written as 0.
  if (negatif) AjouterErreur("Tiers: " + B.Nom + " montant négatif non déclarable !");
  if (large) AjouterErreur("Tiers: " + B.Nom + " montant supérieur à 9 999 999 999 non déclarable !");
  // Without this replacement Mt would throw on the first oversized amount and end the generation;
  // with 0 the remaining beneficiaries are still examined and their errors listed together.
  // Negative amounts that fit pass through and are brought to 0 by Num.
  const auto montant = [&](int i) { return TEnreg::Tient(B.Montants[i], 10) ? B.Montants[i] : Currency(); };
  for (int i = mdHonoraires; i <= mdRetenue; ++i) e.Mt(montant(i), 10);
  const std::string& an = B.NatureAvantage;
  const std::string& ind = B.NatureIndemnite;
  const std::string& ret = B.NatureRetenue;
  // At most one letter per nature is written, each in its own position; the default "Z" matches
  // none and leaves the group blank.
  e.Flag(an == "N", "N").Flag(an == "L", "L").Flag(an == "V", "V").Flag(an == "A", "A").Flag(an == "T", "T");
  e.Flag(ind == "F", "F").Flag(ind == "R", "R").Flag(ind == "P", "P").Flag(ret == "R", "R").Flag(ret == "D", "D");
  e.Mt(montant(mdTVA), 10);
  // Date 0 stands for no birth date. Otherwise the order is day, month, year: 5 March 1980 gives
  // "05031980".
  if (static_cast<int64_t>(B.DateNaissance) == 0) e.Zero(8);
  else {
    int a = 0, m = 0, j = 0;
    DecodeDate(B.DateNaissance, a, m, j);
    e.Num(j, 2).Num(m, 2).Num(a, 4);
  }
  e.Blanc(237);
  Ajouter(e.Fin());
  // The totals take the amounts before rounding: two fees of 10.40 are written as 10 and 10, but
  // their total of 20.80 as 21. The VAT amount has no total, which is why FTotaux stops at
  // mdRetenue.
  for (int i = mdHonoraires; i <= mdRetenue; ++i) FTotaux[i] += B.Montants[i];
}

// To be asked before records "300" and "310" are written, since Mt throws on a total wider than
// its zone.
bool TFichierDAS2::TotauxDeclarables() const {
  for (Currency t : FTotaux)
    if (!TEnreg::Tient(t, 12)) return false;
  return true;
}

void TFichierDAS2::EcrireEnreg300(const TCorrespondantDAS2& C) {
  TEnreg e = EnteteEnreg(FDeclarant, FAnnee, "300");
  e.Blanc(36);
  for (int i = 0; i < 9; ++i) e.Zero(12);
  // FTotaux is written in the order of TMontantDAS2, as the amounts of record "210" are;
  // reordering the enumeration moves the figures in both.
  for (Currency t : FTotaux) e.Mt(t, 12);
  e.Blanc(12).Zero(12).Zero(12).Zero(6).Blanc(48).Zero(12).Blanc(12).Blanc(62);
  e.Txt(C.Nom, 50).Txt(C.Telephone, 10).Txt(C.Email, 60).Txt(C.SirenCabinet, 9).Blanc(67);
  Ajouter(e.Fin());
}

void TFichierDAS2::EcrireEnreg310() {
  TEnreg e;
  // FNb counts the "210" records written so far, so 12 beneficiaries give "000012" once they are
  // all appended.
  e.Txt(FDeclarant.Siren, 9).Lit("999999999999").Lit("310").Num(1, 5).Zero(6).Num(FNb, 6).Blanc(36);
  for (int i = 0; i < 9; ++i) e.Zero(12);
  for (Currency t : FTotaux) e.Mt(t, 12);
  e.Blanc(12).Zero(12).Zero(12).Zero(6).Blanc(48).Zero(12).Blanc(12).Blanc(241);
  Ajouter(e.Fin());
}

TDeclarantDAS2 ChargerDeclarantDAS2(std::vector<std::string>& Erreurs, const TTypesVoieEDI& Types) {
  TDeclarantDAS2 d;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE (CAB_CODE = " + LitteralJet().Texte(CodeCabinetEnCours()) + ") AND (DOS_CODE = " +
                         LitteralJet().Texte(CodeDossierEnCours()) + ")");
  if (!q->Eof()) {
    d.Siren = ChampTexte(*q, "DOS_SIREN");
    d.Nic = ChampTexte(*q, "DOS_NIC");
    d.Ape = ChampTexte(*q, "DOS_NAF");
    d.Nom = FiltrerCaracteresEDI(NomDossierCode(CodeCabinetEnCours(), CodeDossierEnCours()));
    d.Adresse = AdresseEDI(ChampTexte(*q, "DOS_HAMEAU"), ChampTexte(*q, "DOS_CPLT"), ChampTexte(*q, "DOS_NUM_VOIE"), ChampTexte(*q, "DOS_NAT_VOIE"), ChampTexte(*q, "DOS_INSEE"),
                           ChampTexte(*q, "DOS_BUREAU"), ChampTexte(*q, "DOS_POSTAL"), Types);
    d.Profession = FiltrerCaracteresEDI(ChampTexte(*q, "DOS_PROFESSION"));
  } else {
    d.Adresse = TAdresseEDI{};
    // Clears the default "0000", so that a declarant without a row has a blank number. Its
    // activity code is empty too, so the error below is listed and no text comes out.
    d.Adresse.NumeroVoie.clear();
  }
  if (d.Ape.empty()) Erreurs.push_back("Déclarant: code APE/NAF manquant ! ligne CA");
  return d;
}

TBeneficiaireDAS2 ChargerBeneficiaireDAS2(const TDas2& Das2, int32_t TierCode, const std::string& TierCom, const TTypesVoieEDI& Types) {
  TBeneficiaireDAS2 b;
  const std::string com = Trim(TierCom);
  // These values remain when no card is found: a blank street number and an INSEE code of zeros.
  b.Adresse.NumeroVoie.clear();
  b.Adresse.Insee = "00000";
  {
    std::unique_ptr<TKELQuery> t =
        KELBdd::CreerRequete(com == "C" ? "DB_C_COMPTA" : "DB_D_COMPTA", Format("SELECT * FROM TIERS WHERE TIER_CODE = %d", TierCode));
    if (!t->Eof()) {
      b.Nom = ChampTexte(*t, "TIER_RS");
      // The first name alone decides between person and company. A person gets no company name and
      // no SIRET, and GenererTexteDAS2 checks the SIRET only where there is a company name.
      const bool physique = !ChampTexte(*t, "TIER_PRENOM").empty();
      if (physique) {
        b.NomFamille = FiltrerCaracteresEDI(ChampTexte(*t, "TIER_RS"));
        b.Prenom = FiltrerCaracteresEDI(ChampTexte(*t, "TIER_PRENOM"));
      } else {
        b.RaisonSociale = FiltrerCaracteresEDI(ChampTexte(*t, "TIER_RS"));
        b.Siret = ChampTexte(*t, "TIER_SIREN") + ChampTexte(*t, "TIER_NIC");
      }
      b.Adresse = AdresseEDI(ChampTexte(*t, "TIER_HAMEAU"), ChampTexte(*t, "TIER_CPLT"), ChampTexte(*t, "TIER_NUM_VOIE"), ChampTexte(*t, "TIER_NAT_VOIE"),
                             ChampTexte(*t, "TIER_INSEE"), ChampTexte(*t, "TIER_BUREAU"), ChampTexte(*t, "TIER_POSTAL"), Types);
      b.Profession = FiltrerCaracteresEDI(ChampTexte(*t, "TIER_PROFESSION"));
    }
  }
  // The rows of this code and this origin only: a firm-wide card sharing the code of a dossier card is
  // another beneficiary. A row without nature is not declared, as in the assistant's own total.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_MT FROM DAS2_DETAIL WHERE TIER_CODE = %d", TierCode));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string nature = ChampTexte(*q, "DAS2_D_NAT");
    if (ChampTexte(*q, "TIER_COM") != com || nature.empty()) continue;
    Currency mt;
    // The ledger line comes first, then the history line, and the amount typed on the row counts
    // only when both codes are 0. A linked line of 1200 debit and 200 credit counts for 1000; one
    // that the assistant does not hold counts for 0.
    if (const int32_t le = ChampEntier(*q, "LE_CODE"); le != 0) {
      if (const TLigneDas2* l = Das2.LigneN(le)) mt = l->Debit - l->Credit;
    } else if (const int32_t hle = ChampEntier(*q, "HLE_CODE"); hle != 0) {
      if (const TLigneDas2* l = Das2.LigneHisto(hle)) mt = l->Debit - l->Credit;
    } else {
      mt = ChampMontant(*q, "DAS2_D_MT");
    }
    // The position of the letter is the index in TMontantDAS2: "D" is at 5, mdDroitsAuteur. The
    // string and the enumeration have to keep the same order. Any other letter, or a longer code,
    // goes to mdAutres.
    static const std::string natures = "HCORJDI";
    const size_t i = natures.find(nature[0]);
    b.Montants[nature.size() == 1 && i != std::string::npos ? i : static_cast<size_t>(mdAutres)] += mt;
  }
  // An empty origin may be stored as an empty text or as NULL, so both are searched.
  std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT * FROM DAS2 WHERE TIER_CODE = %d AND %s", TierCode,
                              com.empty() ? "(TIER_COM = \"\" OR TIER_COM IS NULL)" : ("TIER_COM = " + LitteralJet().Texte(com)).c_str()));
  if (!d->Eof()) {
    b.NatureAvantage = ChampTexte(*d, "DAS2_AN_NAT");
    b.NatureIndemnite = ChampTexte(*d, "DAS2_IND_NAT");
    b.NatureRetenue = ChampTexte(*d, "DAS2_RET_NAT");
    b.Montants[mdAvantages] = ChampMontant(*d, "DAS2_AN_MT");
    b.Montants[mdIndemnites] = ChampMontant(*d, "DAS2_IND_MT");
    b.Montants[mdRetenue] = ChampMontant(*d, "DAS2_RET_MT");
    b.Montants[mdTVA] = ChampMontant(*d, "DAS2_TVA_MT");
    TField* n = d->FindField("DAS2_DATE_NAI");
    if (n != nullptr && !n->IsNull()) b.DateNaissance = n->AsDateTime();
  }
  return b;
}

// Checks the form only, without a control key. "123456789 0012" passes since the blank is skipped;
// fourteen blanks fail for want of a digit. A first letter "P" accepts whatever follows, provided
// the length is 14.
bool SiretDAS2Correct(const std::string& Siret) {
  if (utf8::Longueur(Siret) != 14) return false;
  bool nombre = false;
  for (char c : Siret) {
    if (c == ' ') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return Siret[0] == 'P';
    nombre = true;
  }
  return nombre || Siret[0] == 'P';
}

TGenerationDAS2 GenererTexteDAS2(const TDas2& Das2, const TCorrespondantDAS2& Correspondant) {
  TGenerationDAS2 g;
  const TTypesVoieEDI types = LireTypesVoieEDI();
  std::map<std::pair<int32_t, std::string>, Currency> totaux;
  // The key joins code and origin, because a firm card and a dossier card may share a code. The
  // assistant's list gives the amount compared with the threshold, the DAS2 table decides who is
  // declared.
  for (const TBeneficiaireDas2& b : Das2.Beneficiaires()) totaux[{b.TierCode, b.TierCom}] = b.Montant;
  std::unique_ptr<TFichierDAS2> fichier;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE, TIER_COM FROM DAS2");
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t code = ChampEntier(*q, "TIER_CODE");
    const std::string com = ChampTexte(*q, "TIER_COM");
    const auto t = totaux.find({code, com});
    if (t == totaux.end() || !BeneficiaireAuDessusDuSeuilDAS2(Das2.AnneeDeclaree(), t->second)) continue;
    // Created only for the first beneficiary kept: when there is none, the declarant is not read,
    // its missing activity code is not reported, and the result is empty without an error.
    if (!fichier) {
      fichier = std::make_unique<TFichierDAS2>(ChargerDeclarantDAS2(g.Erreurs, types), Das2.AnneeDeclaree());
      fichier->EcrireEnreg010();
      fichier->EcrireEnreg020();
    }
    const TBeneficiaireDAS2 b = ChargerBeneficiaireDAS2(Das2, code, com, types);
    fichier->EcrireEnreg210(b);
    if (!b.RaisonSociale.empty() && !SiretDAS2Correct(b.Siret))
      g.Erreurs.push_back("Tiers: " + Trim(b.RaisonSociale) + " Siret incorrect ou non renseigné ! ligne AF");
  }
  if (!fichier) return g;
  for (const std::string& e : fichier->Erreurs()) g.Erreurs.push_back(e);
  // Tested before the totals records, so an oversized total joins the listed errors instead of
  // raising an exception.
  if (!fichier->TotauxDeclarables()) g.Erreurs.push_back("Déclarant: total des montants supérieur à 999 999 999 999 non déclarable !");
  g.NbBeneficiaires = fichier->NbBeneficiaires();
  if (!g.Erreurs.empty()) return g;
  fichier->EcrireEnreg300(Correspondant);
  fichier->EcrireEnreg310();
  g.Texte = fichier->Texte();
  return g;
}

std::string EcrireFichierSupportDAS2(const std::string& Texte) {
  const std::string chemin = RepDossierCompta() + "/" + RepertoireDossierEnCours() + "-SRN";
  // Written under a temporary name, then renamed over the target, so a failed write leaves an
  // earlier copy whole.
  const std::string temp = chemin + ".tmp";
  {
    // Binary mode keeps each CR LF as it is; text mode on Windows would add a second CR.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << Texte << "\r\n";
    // Closed before the test, because a full disk may show only when the buffer is flushed.
    f.close();
    if (!f) throw EGestion("Impossible d'écrire le fichier " + chemin + " !");
  }
  std::error_code ec;
  std::filesystem::rename(temp, chemin, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw EGestion("Impossible d'écrire le fichier " + chemin + " !");
  }
  return chemin;
}

}  // namespace kel
