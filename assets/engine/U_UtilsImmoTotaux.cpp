// The total bands of the allowance statements (see U_UtilsImmo.h): ten memos of a band, found by name on the
// print, filled from the print's TCumul arrays in three blocks (all assets, those that left, the others).
//
// The cells read: 0 entry value; 1, 2, 4, 5 the fiscal prior depreciation, base, end depreciation and net value;
// 3 the derogatory allowance and 41 its reversal; 6, 7, 9, 10 the economic prior depreciation, base, end
// depreciation and net value; 11, 12, 13, 42, 44 the fiscal allowances straight-line, declining, units of
// production, exceptional and impairment, 14 their total; 15, 16, 17, 43, 45 and 18 the same, economic.
#include <algorithm>
#include <utility>

#include "assets/engine/U_UtilsImmo.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// A memo line is 11 pixels; the band is 2 pixels taller than its memos.
constexpr int32_t PixelsLigne = 11;
constexpr int32_t PixelsMarge = 2;

double PixelsEnMm(int32_t Pixels) { return Pixels * 25.4 / 96.0; }

struct TMemosTotaux {
  TQRMemo *Libelle, *Valeur, *AmortPra, *Base, *DotLibelle, *Dotation, *DerogLibelle, *Derog, *AmortFinEx, *VNC;

  std::array<TQRMemo*, 10> Tous() const {
    return {Libelle, Valeur, AmortPra, Base, DotLibelle, Dotation, DerogLibelle, Derog, AmortFinEx, VNC};
  }
  // The largest line count of the nine memos of values.
  size_t Lignes() const {
    size_t n = 0;
    for (TQRMemo* m : Tous())
      if (m != Libelle) n = std::max(n, m->Lines.size());
    return n;
  }
  void Egaliser() const {
    const size_t n = Lignes();
    for (TQRMemo* m : Tous())
      while (m->Lines.size() < n) m->Lines.emplace_back();
  }
  void Separer() const {
    Egaliser();
    for (TQRMemo* m : Tous()) m->Lines.emplace_back();
  }
};

// The memo of that name on any band of the print; a print without it gets a memo of its own that nothing
// prints, so that the others still fill.
TQRMemo* Trouver(TQuickRep& Edition, TQRCustomBand& Bande, const std::string& Nom) {
  if (auto* m = dynamic_cast<TQRMemo*>(Bande.Trouver(Nom))) return m;
  for (const auto& b : Edition.Bandes())
    if (auto* m = dynamic_cast<TQRMemo*>(b->Trouver(Nom))) return m;
  return nullptr;
}

std::string TexteMontant(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }
std::string TexteMontantSansZero(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaireSansZero); }

bool EstNonNul(const TCumul& T, size_t Debut, size_t Fin) {
  for (size_t i = Debut; i <= Fin; ++i)
    if (T[i] != Currency()) return true;
  return false;
}

// The allowances by kind (label and cell), then their total when more than one line was written.
void Dotations(const TMemosTotaux& M, const TCumul& T, const std::pair<const char*, size_t> (&Genres)[5],
               const char* Total, size_t CelluleTotal) {
  int lignes = 0;
  for (const auto& [libelle, cellule] : Genres) {
    if (T[cellule] == Currency()) continue;
    M.DotLibelle->Lines.emplace_back(libelle);
    M.Dotation->Lines.push_back(TexteMontant(T[cellule]));
    ++lignes;
  }
  if (lignes > 1) {
    M.DotLibelle->Lines.emplace_back(Total);
    M.Dotation->Lines.push_back(TexteMontant(T[CelluleTotal]));
  }
}

constexpr std::pair<const char*, size_t> GenresFiscaux[5] = {{"FL", 11}, {"FD", 12}, {"FM", 13}, {"FE", 42}, {"FDp", 44}};
constexpr std::pair<const char*, size_t> GenresEconomiques[5] = {
    {"EL", 15}, {"ED", 16}, {"EM", 17}, {"EE", 43}, {"EDp", 45}};

enum class TBloc { Tous, Sorties, Autres };

void Bloc(const TMemosTotaux& M, const TCumul& T, const std::string& Libelle, TBloc Genre, bool DetailSorties,
          bool Economique) {
  const bool detail = Genre != TBloc::Sorties || DetailSorties;
  if (Genre == TBloc::Autres || EstNonNul(T, 0, 17) || EstNonNul(T, 42, 45))
    M.Libelle->Lines.push_back(Libelle);
  else
    M.Libelle->Lines.emplace_back();
  M.Valeur->Lines.push_back(TexteMontant(T[0]));
  M.AmortPra->Lines.push_back(TexteMontant(T[1]));
  M.Base->Lines.push_back(TexteMontant(T[2]));
  if (T[3] != Currency()) {
    M.DerogLibelle->Lines.emplace_back("Dot ");
    M.Derog->Lines.push_back(TexteMontantSansZero(T[3]));
  }
  if (T[41] != Currency()) {
    M.DerogLibelle->Lines.emplace_back("Rep ");
    M.Derog->Lines.push_back(TexteMontantSansZero(T[41]));
  }
  M.AmortFinEx->Lines.push_back(TexteMontant(T[4]));
  M.VNC->Lines.push_back(TexteMontant(T[5]));
  if (detail) {
    Dotations(M, T, GenresFiscaux, "FT", 14);
  } else {
    M.DotLibelle->Lines.emplace_back("FT");
    M.Dotation->Lines.push_back(TexteMontant(T[14]));
  }
  if (T[14] == Currency() && detail) M.Dotation->Lines.push_back(TexteMontant(Currency()));
  M.Egaliser();
  if (!Economique) return;
  M.AmortPra->Lines.push_back(TexteMontantSansZero(T[6]));
  M.Base->Lines.push_back(TexteMontant(T[7]));
  M.AmortFinEx->Lines.push_back(TexteMontantSansZero(T[9]));
  M.VNC->Lines.push_back(TexteMontant(T[10]));
  if (detail) {
    Dotations(M, T, GenresEconomiques, "ET", 18);
  } else {
    M.DotLibelle->Lines.emplace_back("ET");
    M.Dotation->Lines.push_back(TexteMontant(T[18]));
  }
  if (Genre == TBloc::Autres && T[18] == Currency()) M.Dotation->Lines.emplace_back();
  M.Egaliser();
}

const char* const NomsMemos[3][10] = {
    {"QRMemoLabelCodeType", "QRMemoValeurEntreeSection", "QRMemoAmortPraSection", "QRMemoBaseSection",
     "QRMemoDotLabelSection", "QRMemoDotationSection", "QRMemoDotRepSection", "QRMemoDerogatoireSection",
     "QRMemoAmortFinExSection", "QRMemoVNCSection"},
    {"QRMemoLabel", "QRMemoValeurEntree", "QRMemoAmortPra", "QRMemoBase", "QRMemoDotLabel", "QRMemoDotation",
     "QRMemoDotRepSSTot", "QRMemoDerogatoire", "QRMemoAmortFinEx", "QRMemoVNC"},
    {"QRMemoLabel2", "QRMemoValeurEntree2", "QRMemoAmortPra2", "QRMemoBase2", "QRMemoDotLabel2", "QRMemoDotation2",
     "QRMemoDotRepTotal", "QRMemoDerogatoire2", "QRMemoAmortFinEx2", "QRMemoVNC2"}};

}  // namespace

const char* NomMemoTotauxDotations(int32_t Niveau, size_t Memo) {
  return NomsMemos[std::clamp(Niveau, 0, 2)][std::min<size_t>(Memo, 9)];
}

void RemplirTotauxDotations(int32_t Niveau, const TCumul& TotImmo, const TCumul& TotSortie, TCumul& TotImmoHC,
                            TQRCustomBand& Bande, TQuickRep& Edition, bool DetailSorties, const std::string& Libelle,
                            bool Economique) {
  const int32_t niveau = std::clamp(Niveau, 0, 2);
  std::array<TQRMemo, 10> absents;
  std::array<TQRMemo*, 10> memos{};
  for (size_t i = 0; i < 10; ++i) {
    memos[i] = Trouver(Edition, Bande, NomsMemos[niveau][i]);
    if (memos[i] == nullptr) memos[i] = &absents[i];
    memos[i]->Lines.clear();
  }
  const TMemosTotaux m{memos[0], memos[1], memos[2], memos[3], memos[4],
                       memos[5], memos[6], memos[7], memos[8], memos[9]};
  std::string libelles[3];
  if (niveau == 0) {
    libelles[0] = Format("Sous-total %s ", Libelle);
    libelles[1] = Format("Sorties %s ", Libelle);
    libelles[2] = Format("Hors Sorties %s ", Libelle);
  } else if (niveau == 1) {
    libelles[0] = "Sous-total ";
    libelles[1] = "Sous-total Sorties ";
    libelles[2] = "Sous-total Hors Sorties ";
  } else {
    libelles[0] = "Total ";
    libelles[1] = "Total Sorties ";
    libelles[2] = "Total Hors Sorties ";
  }

  Bloc(m, TotImmo, libelles[0], TBloc::Tous, DetailSorties, Economique);
  if (TotSortie[0] != Currency()) {
    for (size_t i = 0; i < TotImmoHC.size(); ++i) TotImmoHC[i] = TotImmo[i] - TotSortie[i];
    m.Separer();
    Bloc(m, TotSortie, libelles[1], TBloc::Sorties, DetailSorties, Economique);
    m.Separer();
    Bloc(m, TotImmoHC, libelles[2], TBloc::Autres, DetailSorties, Economique);
  }
  m.Egaliser();

  const size_t lignes = std::max(m.Libelle->Lines.size(), m.DerogLibelle->Lines.size());
  const double hauteur = PixelsEnMm(PixelsLigne * static_cast<int32_t>(lignes));
  for (TQRMemo* memo : m.Tous()) memo->Height = hauteur;
  m.Base->Top = m.Dotation->Top;
  Bande.Height = PixelsEnMm(PixelsLigne * static_cast<int32_t>(lignes) + PixelsMarge);
}

}  // namespace kel
