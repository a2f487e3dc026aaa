// The imports' error list (see FormIntErreurs.h).
#include "ui/FormIntErreurs.h"

#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TQRTexteGestion.h"

namespace kel {

namespace {

// A function-local static is built on first use, so a registration made during program start finds
// it ready. The setter assigns through the returned reference.
TFormIntErreurs::TImpression& ImpressionEnregistree() {
  static TFormIntErreurs::TImpression impression;
  return impression;
}

TFormIntErreurs::TFenetre& FenetreErreursEnregistree() {
  static TFormIntErreurs::TFenetre fenetre;
  return fenetre;
}

}  // namespace

int TFormIntErreurs::ExecuterModal() {
  // The registered window receives this object itself, so it shows and may change the caller's
  // list.
  if (FenetreErreursEnregistree()) return FenetreErreursEnregistree()(*this);
  KELLog::Ecrire("TFormIntErreurs", Format("%d ligne(s)", FListe.Nombre()));
  return mrOk;
}

void TFormIntErreurs::Imprimer() const {
  if (FListe.EstVide()) {
    KelMessageDlg::Afficher("Aucune information à imprimer !", mtWarning, mbOKSeul);
    return;
  }
  // The title is settled before the choice of printer, so a registered printing and the default
  // report receive the same one.
  const std::string& titre = TitreImpression.empty() ? Caption : TitreImpression;
  if (ImpressionEnregistree()) {
    ImpressionEnregistree()(titre, FListe.Lignes());
    return;
  }
  TQRTexteGestion etat;
  etat.Titre = titre;
  etat.Donnees = FListe.Lignes();
  etat.Imprimer();
}

// Registering an empty function removes the window: FenetreInstallee is then false and
// ExecuterModal goes back to its log line.
void TFormIntErreurs::DefinirFenetre(TFenetre Fenetre) { FenetreErreursEnregistree() = std::move(Fenetre); }
bool TFormIntErreurs::FenetreInstallee() { return static_cast<bool>(FenetreErreursEnregistree()); }

void TFormIntErreurs::DefinirImpression(TImpression Impression) { ImpressionEnregistree() = std::move(Impression); }

}  // namespace kel
