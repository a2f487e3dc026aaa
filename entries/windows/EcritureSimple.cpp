// The simple-entry records and their text form (see the header for the escaping of texts).
#include "entries/windows/EcritureSimple.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KELNombres.h"

namespace kel {

namespace {

// Being noreturn lets RecupererLigne end on this call without returning a value.
[[noreturn]] void IndexInexistant(int32_t Idx) { throw EIdxLigneInvalide(Format("Index %d inexistant", Idx)); }

// Takes the next element off the front of Reste, so the readers below depend on being called in
// the order in which the fields were written.
std::string Couper(std::string& Reste, char Separateur) { return KELChaine::ExtraireEltSyntaxical(Reste, Separateur); }

std::string Texte(std::string& Reste) { return DesechapperTexteSimple(Couper(Reste, '<')); }
int32_t Entier(std::string& Reste) { return StrToInt(Couper(Reste, '<')); }
Currency Montant(std::string& Reste) { return ExtraireMontant(Couper(Reste, '<')); }

// An empty text counts as blank, which ends the reading loops after the last "#". The unsigned
// cast keeps accented bytes, negative in a signed char, from passing for blanks.
bool EstBlanc(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

// ---- Text helpers --------------------------------------------------------------------------------------------

std::string MontantTexteSimple(Currency Montant) {
  const int64_t brut = Montant.Arrondir(2).Brut();
  // The sign is handled apart because the whole part can be zero: -0,05 gives 5 hundredths, hence
  // "-", "0", the separator and "05".
  const uint64_t absolu = brut < 0 ? static_cast<uint64_t>(-brut) : static_cast<uint64_t>(brut);
  // Brut counts ten-thousandths: 1234.5 is 12345000, so 123450 hundredths, written as 1234 and 50.
  const uint64_t centimes = absolu / 100;
  std::string s = brut < 0 ? "-" : "";
  s += std::to_string(centimes / 100);
  s += FormatSettings().DecimalSeparator;
  const unsigned reste = static_cast<unsigned>(centimes % 100);
  s += static_cast<char>('0' + reste / 10);
  s += static_cast<char>('0' + reste % 10);
  return s;
}

std::string EchapperTexteSimple(const std::string& Texte) {
  std::string s;
  s.reserve(Texte.size());
  for (char c : Texte) {
    switch (c) {
      case '<': s += "%3C"; break;
      case '#': s += "%23"; break;
      case '~': s += "%7E"; break;
      // The escape sign is escaped too, otherwise a label holding a literal "%3C" would come back
      // as "<". It travels as "%253C".
      case '%': s += "%25"; break;
      default: s += c;
    }
  }
  return s;
}

std::string DesechapperTexteSimple(const std::string& Texte) {
  std::string s;
  s.reserve(Texte.size());
  for (size_t i = 0; i < Texte.size(); ++i) {
    // Both characters of the code must be present; a "%" nearer the end is copied as it stands.
    if (Texte[i] == '%' && i + 2 < Texte.size()) {
      const std::string code = Texte.substr(i + 1, 2);
      char c = 0;
      if (code == "3C") c = '<';
      else if (code == "23") c = '#';
      else if (code == "7E") c = '~';
      else if (code == "25") c = '%';
      if (c != 0) {
        s += c;
        // Skips the code just decoded so that its result is not read again: "%253C" gives "%3C"
        // and stops there.
        i += 2;
        continue;
      }
    }
    s += Texte[i];
  }
  return s;
}

// ---- Entries -------------------------------------------------------------------------------------------------

TLigneEcritureSimple& TEcritureSimple::AjouterLigne(std::unique_ptr<TLigneEcritureSimple> Ligne) {
  for (const auto& l : FLignes)
    if (l.get() == Ligne.get()) return *Ligne.release();
  if (Ligne->NumLigne == -1) {
    std::vector<bool> pris(NumLigneMax + 1, false);
    for (const auto& l : FLignes)
      if (l->NumLigne >= 0 && l->NumLigne <= NumLigneMax) pris[static_cast<size_t>(l->NumLigne)] = true;
    const auto libre = std::find(pris.begin(), pris.end(), false);
    if (libre == pris.end()) IndexInexistant(NumLigneMax + 1);
    Ligne->NumLigne = static_cast<int32_t>(libre - pris.begin());
  }
  FLignes.push_back(std::move(Ligne));
  // The reference is to the line itself, not to its slot in the vector, so it stays valid when
  // further lines are added.
  return *FLignes.back();
}

TLigneEcritureSimple& TEcritureSimple::RecupererLigne(int32_t IdxLigne) const {
  for (const auto& l : FLignes)
    if (l->NumLigne == IdxLigne) return *l;
  IndexInexistant(IdxLigne);
}

void TEcritureSimple::SupprimerLigne(int32_t IdxLigne) {
  const auto it = std::find_if(FLignes.begin(), FLignes.end(), [&](const auto& l) { return l->NumLigne == IdxLigne; });
  if (it == FLignes.end()) IndexInexistant(IdxLigne);
  // The other lines keep their numbers; the freed one can be given again by AjouterLigne.
  FLignes.erase(it);
}

// ---- Purchase and sales ---------------------------------------------------------------------------------------

std::string TLigneEcritureAchatVente::Serialiser() const {
  return EchapperTexteSimple(CodeCpt) + "<" + EchapperTexteSimple(LibLigne) + "<" + EchapperTexteSimple(CodeTVA) +
         "<" + MontantTexteSimple(MontantHT) + "<" + MontantTexteSimple(MontantTVA);
}

void TLigneEcritureAchatVente::Deserialiser(const std::string& LigneEcrEnChaine) {
  std::string reste = LigneEcrEnChaine;
  CodeCpt = Texte(reste);
  LibLigne = Texte(reste);
  CodeTVA = Texte(reste);
  MontantHT = Montant(reste);
  MontantTVA = Montant(reste);
}

TLigneEcritureAchatVente& TEcritureAchatVente::RecupererLigne(int32_t IdxLigne) const {
  // The cast is unchecked: this entry must hold purchase/sales lines only. TotalHT and TotalTVA
  // rely on the same rule.
  return static_cast<TLigneEcritureAchatVente&>(TEcritureSimple::RecupererLigne(IdxLigne));
}

Currency TEcritureAchatVente::TotalHT() const {
  Currency total;
  for (const auto& l : Lignes()) total += static_cast<const TLigneEcritureAchatVente&>(*l).MontantHT;
  return total;
}

Currency TEcritureAchatVente::TotalTVA() const {
  Currency total;
  for (const auto& l : Lignes()) {
    const auto& lav = static_cast<const TLigneEcritureAchatVente&>(*l);
    // A VAT amount left on a line whose code was cleared does not count: 20 with a code and 5
    // without give 20.
    if (!lav.CodeTVA.empty()) total += lav.MontantTVA;
  }
  return total;
}

std::string TEcritureAchatVente::Serialiser() const {
  // The dates follow the current date format, so the text must be read back under the same
  // settings.
  std::string s = EchapperTexteSimple(CodeJournal) + "<" + DateToStr(DateEcriture) + "<" + DateToStr(DateEcheance) +
                  "<" + EchapperTexteSimple(CptCodeTiers) + "<" + EchapperTexteSimple(LibelleEcriture) + "<" +
                  EchapperTexteSimple(CodePiece) + "<" + (EstFacture ? "1" : "0") + "~";
  for (const auto& l : Lignes()) s += l->Serialiser() + "#";
  return s;
}

void TEcritureAchatVente::Deserialiser(const std::string& EcritureEnChaine) {
  std::string lignes = EcritureEnChaine;
  // The header is cut off first, as header and lines share the "<" separator.
  std::string entete = Couper(lignes, '~');
  CodeJournal = Texte(entete);
  DateEcriture = StrToDate(Couper(entete, '<'));
  // A zero due date is written as day 0 and so reads back as 0.
  DateEcheance = StrToDate(Couper(entete, '<'));
  CptCodeTiers = Texte(entete);
  LibelleEcriture = Texte(entete);
  CodePiece = Texte(entete);
  EstFacture = Entier(entete) != 0;
  while (!EstBlanc(lignes)) {
    auto ligne = std::make_unique<TLigneEcritureAchatVente>();
    ligne->Deserialiser(Couper(lignes, '#'));
    // The line has no number yet and receives the lowest free one here.
    AjouterLigne(std::move(ligne));
  }
}

// ---- Bank and cash ------------------------------------------------------------------------------------------

std::string TLigneEcritureTresorerie::Serialiser() const {
  // Unlike a purchase/sales line, the number is written, since it may be the stored line code that
  // later changes refer to.
  return std::to_string(NumLigne) + "<" + std::to_string(Jour) + "<" + EchapperTexteSimple(Piece) + "<" +
         EchapperTexteSimple(CodeCpt) + "<" + EchapperTexteSimple(CptLib) + "<" + MontantTexteSimple(Debit) + "<" +
         MontantTexteSimple(Credit) + "<" + std::to_string(static_cast<int>(EtatLigne));
}

void TLigneEcritureTresorerie::Deserialiser(const std::string& LigneEcrEnChaine) {
  std::string reste = LigneEcrEnChaine;
  NumLigne = Entier(reste);
  Jour = Entier(reste);
  Piece = Texte(reste);
  CodeCpt = Texte(reste);
  CptLib = Texte(reste);
  Debit = Montant(reste);
  Credit = Montant(reste);
  const std::string etat = Couper(reste, '<');
  const int32_t e = StrToInt(etat);
  // Checked before the cast, so that a state such as 4 never reaches EtatLigne.
  if (e < etNormal || e > etModif) throw EConvertError(Format("'%s' n'est pas un état de ligne valide", etat));
  EtatLigne = static_cast<TEtatLigneTreso>(e);
}

TLigneEcritureTresorerie& TEcritureTresorerie::RecupererLigne(int32_t IdxLigne) const {
  return static_cast<TLigneEcritureTresorerie&>(TEcritureSimple::RecupererLigne(IdxLigne));
}

Currency TEcritureTresorerie::TotalDebit() const {
  Currency total;
  for (const auto& l : Lignes()) {
    const auto& lt = static_cast<const TLigneEcritureTresorerie&>(*l);
    // A deleted line stays in the list under etSuppr, so the totals have to leave it out
    // themselves.
    if (lt.EtatLigne != etSuppr) total += lt.Debit;
  }
  return total;
}

Currency TEcritureTresorerie::TotalCredit() const {
  Currency total;
  for (const auto& l : Lignes()) {
    const auto& lt = static_cast<const TLigneEcritureTresorerie&>(*l);
    if (lt.EtatLigne != etSuppr) total += lt.Credit;
  }
  return total;
}

// A line marked deleted counts as a change, as do added and modified ones.
bool TEcritureTresorerie::EstModifiee() const {
  return std::any_of(Lignes().begin(), Lignes().end(), [](const auto& l) {
    return static_cast<const TLigneEcritureTresorerie&>(*l).EtatLigne != etNormal;
  });
}

int32_t TEcritureTresorerie::PlusGrandJour() const {
  // Starting from 1 gives an empty slip, or one whose lines still have day 0, a usable day.
  int32_t jour = 1;
  for (const auto& l : Lignes()) jour = std::max(jour, static_cast<const TLigneEcritureTresorerie&>(*l).Jour);
  return jour;
}

std::string TEcritureTresorerie::Serialiser() const {
  int a = 0, m = 0, j = 0;
  DecodeDate(DateEcriture, a, m, j);
  // Header only: the lines travel through TexteBordereauTreso. The day is dropped, so day 17 of a
  // month comes back as day 1.
  return EchapperTexteSimple(CodeJournal) + "<" + std::to_string(EcrCode) + "<" + std::to_string(a) + "<" +
         std::to_string(m);
}

void TEcritureTresorerie::Deserialiser(const std::string& EcritureEnChaine) {
  std::string reste = EcritureEnChaine;
  CodeJournal = Texte(reste);
  int32_t code = -1;
  // Tolerant reading, unlike LireTexteBordereauTreso, where a bad entry code raises.
  EcrCode = TryStrToInt(Couper(reste, '<'), code) ? code : -1;
  int32_t annee = 0, mois = 0;
  TDateTime d = 0;
  const bool lu = TryStrToInt(Couper(reste, '<'), annee) && TryStrToInt(Couper(reste, '<'), mois);
  // A month such as 13 reads as an integer but makes no date, and gives 0 as well.
  DateEcriture = lu && TryEncodeDate(annee, mois, 1, d) ? d : 0;
}

// ---- Slip transfer text ------------------------------------------------------------------------------------

std::string TexteBordereauTreso(int32_t EcrCode, bool Verrouille,
                                const std::vector<const TLigneEcritureTresorerie*>& Lignes) {
  // Entry 12 gives "12~", or "12#V~" when locked.
  std::string s = std::to_string(EcrCode) + (Verrouille ? "#V" : "") + "~";
  for (const auto* l : Lignes) s += l->Serialiser() + "#";
  return s;
}

void LireTexteBordereauTreso(const std::string& Texte, TEcritureTresorerie& Bordereau,
                             const std::function<void(TLigneEcritureTresorerie&)>& SurLigne) {
  // Emptied before anything is parsed, so after a failure the previous lines are gone. The
  // journal, date and bank balance are not in the text and keep their values.
  Bordereau.ViderLignes();
  std::string lignes = Texte;
  std::string entete = Couper(lignes, '~');
  Bordereau.EcrCode = StrToInt(Couper(entete, '#'));
  // Once the code is cut off, the header holds only what followed "#": "V" for a locked slip,
  // nothing otherwise.
  Bordereau.EstVerouillee = !EstBlanc(entete);
  while (!EstBlanc(lignes)) {
    auto ligne = std::make_unique<TLigneEcritureTresorerie>();
    ligne->Deserialiser(Couper(lignes, '#'));
    auto& ajoutee = static_cast<TLigneEcritureTresorerie&>(Bordereau.AjouterLigne(std::move(ligne)));
    // Called once the slip owns the line, so the handler may complete it in place.
    if (SurLigne) SurLigne(ajoutee);
  }
}

}  // namespace kel
