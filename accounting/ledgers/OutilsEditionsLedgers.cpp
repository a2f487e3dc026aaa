// The ledgers' shared print helpers (see OutilsEditionsLedgers.h).
#include "accounting/ledgers/OutilsEditionsLedgers.h"

#include <cmath>

#include "accounting/ledgers/BandesEdition.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"

namespace kel::ledgers {

std::string Champ(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// Goes through a double before becoming a Currency; a missing column or a null gives zero, so
// callers can add the result without a test.
Currency Montant(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

double Reel(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}

// Cutting the time of day lets two moments of one day compare equal: 45000.75 gives 45000.
TDateTime DateChamp(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : std::floor(f->AsDateTime());
}

// 7 March 2025 gives 2025 * 10000 + 3 * 100 + 7 = 20250307, so comparing the numbers compares the
// dates.
int32_t DateEntiere(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a * 10000 + m * 100 + j;
}

// A null part reads as 0, and month 0 or day 0 is refused like 31 April; the Try form then gives 0
// here instead of raising an exception.
TDateTime DateEcriture(TKELQuery& Q) {
  TDateTime d = 0;
  return TryEncodeDate(static_cast<int>(Reel(Q, "ECR_ANNEE")), static_cast<int>(Reel(Q, "ECR_MOIS")),
                       static_cast<int>(Reel(Q, "LE_JOUR")), d)
             ? d
             : 0;
}

TQRLabel& Label(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, const std::string& Texte, TAlignementTexte Align,
                int Taille) {
  return EtiquetteEdition(Bande, Nom, X, Y, L, Texte, Align, Taille);
}

void PiedPage(TQRCustomBand& Bande) {
  Bande.Height = 6;
  TQRLabel& cabinet = Label(Bande, "QRLabelCabinet", 0, 1, 90);
  auto& page = Bande.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ", page.Left = 160, page.Top = 1, page.Width = 30, page.Height = 4,
  page.Alignment = taDroite;
  // The name is read when the band prints, not when the report is built, so a report that is kept
  // shows the current one.
  Bande.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
}

}  // namespace kel::ledgers
