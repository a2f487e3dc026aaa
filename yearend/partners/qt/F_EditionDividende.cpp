// The dividend distribution print (see F_EditionDividende.h).
#include "yearend/partners/qt/F_EditionDividende.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/KELFormes.h"
#include "yearend/partners/CalculDividende.h"
#include "yearend/partners/qt/EditionICC.h"

namespace kel {

namespace {

constexpr double LargeurPageDiv = 277;

std::string MtDiv(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Used for the dividend and ICC of a partner's row, where a zero leaves the cell blank; the other
// amounts and the totals print their zeros through MtDiv.
std::string MtDivSansZero(Currency C) { return C == Currency() ? std::string() : MtDiv(C); }
std::string NombreDiv(double V) { return KELFormater::Nombre(static_cast<long double>(V), ktcNumerique); }
int32_t AnneeDiv(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

}  // namespace

// Lays out the whole report once, before any distribution is loaded. The texts are functions that
// read FEtat when a band prints, so Charger can fill it later, but it must do so before the report
// runs. Positions and sizes are in millimetres on a width of 277.
TFormEditionDividende::TFormEditionDividende(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionDividende");
  setWindowTitle("Distribution des dividendes");
  FctCode = "QGEN";
  EnteteAuto = false;
  FRapport.Name = "QuickRepDividende";
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  // FRang moves before the test, so it is a valid index exactly when Encore is true and equals the
  // number of blocks after the last one.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRang;
    Encore = FRang < static_cast<int>(FEtat.Blocs.size());
  };
  // Both values are changed by a run: the rank ends past the last block and the comment band may
  // have switched the titles off. Without this reset a second printing would have no rows, and
  // perhaps no titles.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FRang = -1;
    ImprimerBandeTitre = true;
  };
  // Takes FRang without checking it, so it may be used only while a detail line is current. In a
  // header or summary band the rank can be -1 or one past the end.
  const auto bloc = [this]() -> const TBlocDividende& { return FEtat.Blocs[static_cast<size_t>(FRang)]; };
  const auto annee = [this] { return AnneeDiv(FEtat.Paiement); };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 20;
  qr::Expression(
      entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 140);
  qr::Expression(
      entete, "QRLabelTitre", [this] { return "Distribution des dividendes décidée le " + DateToStr(FEtat.Decision); }, 0, 6,
      LargeurPageDiv, taCentre, fsGras);
  // The mention needs a payment date that is set and not later than 31 December 2017: that day
  // still shows it, 1 January 2018 does not, and a zero date is excluded explicitly because it
  // would also pass the comparison.
  qr::Expression(
      entete, "QRLabelPaiement",
      [this] {
        return "Date de mise en paiement  " + DateToStr(FEtat.Paiement) +
               (FEtat.Paiement != 0 && FEtat.Paiement <= EncodeDate(2017, 12, 31) ? "    Dividende éligible à l'abattement" : "");
      },
      0, 12, LargeurPageDiv, taCentre);

  auto& titres = FRapport.AjouterBande(TQRBandType::rbColumnHeader, "QRBandTitres");
  titres.Height = 28;
  // The band is offered on each page, but prints only until the comment has been printed.
  titres.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = ImprimerBandeTitre; };
  qr::Expression(
      titres, "QRLabelNbTitres", [this] { return "Nombre de titres participant à la répartition  " + NombreDiv(FEtat.NbPart); }, 0, 0,
      140);
  qr::Expression(
      titres, "QRLabelMontantTotal", [this] { return "Montant total à répartir  " + MtDiv(FEtat.Montant); }, 0, 5, 140);
  // With no title the result is 0, which avoids a division by zero. Otherwise it is rounded to
  // four decimals before formatting: 1000 over 3 titles gives 333.3333.
  qr::Expression(
      titres, "QRLabelParTitre",
      [this] {
        return "Dividende par titre  " +
               NombreDiv(FEtat.NbPart == 0 ? 0 : KELFormater::ArrondiDecimal(FEtat.Montant.EnDouble() / FEtat.NbPart, 4));
      },
      0, 10, 140);
  struct TColonneDiv {
    const char *Nom, *Haut, *Bas;
    double Gauche, Largeur;
  };
  // Each heading has an upper and a lower line. The space between 192 and 218 is left for the levy
  // column, added separately because its lower line is computed. The detail and total bands repeat
  // these positions as plain numbers, so a column that moves must be changed in all three places.
  const TColonneDiv colonnes[] = {{"Nom", "Nom Prénom / Raison sociale", "", 8, 70},
                                  {"Type", "Type de", "personne", 80, 18},
                                  {"Parts", "Nb de parts", "ou actions", 100, 20},
                                  {"Div", "Montant", "dividende", 122, 22},
                                  {"Icc", "Montant", "ICC", 146, 20},
                                  {"Brut", "Montant total", "brut", 168, 24},
                                  {"Sociaux", "Prélèvements", "sociaux", 218, 22},
                                  {"Source", "Retenue source", "non résident", 242, 16},
                                  {"Net", "Net à payer", "", 258, 19}};
  for (const TColonneDiv& c : colonnes) {
    qr::Libelle(titres, (std::string("QRLabelH") + c.Nom).c_str(), c.Haut, c.Gauche, 18, c.Largeur, taCentre, 7, fsGras);
    qr::Libelle(titres, (std::string("QRLabelB") + c.Nom).c_str(), c.Bas, c.Gauche, 22, c.Largeur, taCentre, 7, fsGras);
  }
  qr::Libelle(titres, "QRLabelHPrel", "Prélèvements", 194, 18, 22, taCentre, 7, fsGras);
  // The rates are those of the payment year. The dividend rate is left out when it is exactly
  // 12.8, leaving the ICC rate alone; with another rate, such as 21, both appear, the dividend
  // rate first.
  qr::Expression(
      titres, "QRLabelBPrel",
      [annee] {
        const Currency tx = TauxDividendeLegal(annee());
        const std::string div = tx == Currency::DepuisDouble(12.8) ? std::string() : MtDiv(tx) + "% ";
        return div + MtDiv(TauxICCLegal(annee())) + "%";
      },
      194, 22, 22, taCentre, fsGras);
  // Rounding the fraction to four decimals keeps two decimals of the percentage: 17.204 becomes
  // 0.17204, then 0.1720, and is shown as 17.20.
  qr::Expression(
      titres, "QRLabelTauxSociaux",
      [this] { return MtDiv(Currency::DepuisDouble(100 * KELFormater::ArrondiDecimal(FEtat.TauxSociaux.EnDouble() / 100, 4))) + "%"; }, 218,
      25, 22, taCentre, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 18;
  // A usufructuary's block on light blue.
  auto& fond = detail.Ajouter<TQRShape>("QRShapeUsufruitier");
  // Covers the whole detail band, so its height must follow the band's height of 18.
  fond.Left = 0, fond.Top = 0, fond.Width = LargeurPageDiv, fond.Height = 18;
  fond.BrushStyle = bsSolid;
  // Red is in the low byte, then green, then blue: 239, 247, 255.
  fond.BrushColor = TColor(239 | (247 << 8) | (255 << 16));
  // Same colour as the fill, so that no outline shows.
  fond.PenColor = fond.BrushColor;
  // Set again for each block, as the same shape serves all rows; a usufructuary code of 0 means no
  // background.
  detail.BeforePrint = [bloc, &fond](TQRCustomBand&, bool&) { fond.Enabled = bloc().UsuCode != 0; };
  qr::Expression(
      detail, "QRExprOrdinal", [bloc] { return std::to_string(bloc().Ordinal); }, 0, 0.5, 7);
  qr::Expression(
      detail, "QRExprNom", [bloc] { return bloc().Nom; }, 8, 0.5, 70);
  // Room for three address lines, at 4.5, 8.5 and 12.5; further lines are not printed and absent
  // ones stay blank.
  for (int i = 0; i < 3; ++i)
    qr::Expression(
        detail, (std::string("QRExprAdresse") + std::to_string(i)).c_str(),
        [bloc, i] { return static_cast<size_t>(i) < bloc().Adresse.size() ? bloc().Adresse[static_cast<size_t>(i)] : std::string(); }, 8,
        4.5 + 4 * i, 70);
  qr::Expression(
      detail, "QRExprType", [bloc] { return std::string(bloc().Morale ? "Morale" : "Physique"); }, 80, 0.5, 18, taCentre);
  qr::Expression(
      detail, "QRExprParts", [bloc] { return NombreDiv(bloc().NbPart); }, 100, 0.5, 20, taDroite);
  qr::Expression(
      detail, "QRExprDiv", [bloc] { return MtDivSansZero(bloc().Dividende); }, 122, 0.5, 22, taDroite);
  qr::Expression(
      detail, "QRExprIcc", [bloc] { return MtDivSansZero(bloc().ICC); }, 146, 0.5, 20, taDroite);
  qr::Expression(
      detail, "QRExprBrut", [bloc] { return MtDiv(bloc().Brut); }, 168, 0.5, 24, taDroite);
  // The label belongs to the amount and disappears with it when the amount is zero.
  qr::Expression(
      detail, "QRExprRsi", [bloc] { return bloc().Rsi == Currency() ? std::string() : "Dont SSI  " + MtDiv(bloc().Rsi); }, 168, 4.5, 24,
      taDroite);
  qr::Expression(
      detail, "QRExprLiberat", [bloc] { return MtDiv(bloc().Liberat); }, 194, 0.5, 22, taDroite);
  qr::Expression(
      detail, "QRExprLiberatIcc", [bloc] { return MtDiv(bloc().LiberatICC); }, 194, 4.5, 22, taDroite);
  qr::Expression(
      detail, "QRExprSociaux", [bloc] { return MtDiv(bloc().Sociaux); }, 218, 0.5, 22, taDroite);
  qr::Expression(
      detail, "QRExprSie", [bloc] { return bloc().Sie == Currency() ? std::string() : "Base SIE " + MtDiv(bloc().Sie); }, 218, 4.5, 22,
      taDroite);
  qr::Expression(
      detail, "QRExprExo", [bloc] { return std::string(bloc().ExoCsgCrds ? "Pvt sociaux 7,5%" : ""); }, 218, 8.5, 22, taDroite);
  qr::Expression(
      detail, "QRExprSource", [bloc] { return MtDiv(bloc().Source); }, 242, 0.5, 16, taDroite);
  qr::Expression(
      detail, "QRExprNet", [bloc] { return MtDiv(bloc().Net); }, 258, 0.5, 19, taDroite);

  auto& totaux = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  totaux.Height = 12;
  // A reference, not a copy: Charger assigns a new value to FEtat, but its Totaux member stays at
  // the same place, so the functions below read the totals of the distribution loaded last. A copy
  // made here would keep the empty totals of construction time.
  const TTotauxDividende& t = FEtat.Totaux;
  qr::Libelle(totaux, "QRLabelTotaux", "Totaux ", 8, 1, 70, taGauche, 8, fsGras);
  qr::Expression(
      totaux, "QRExprTotParts", [&t] { return NombreDiv(t.Parts); }, 100, 1, 20, taDroite, fsGras);
  qr::Expression(
      totaux, "QRExprTotDiv", [&t] { return MtDiv(t.Dividende); }, 122, 1, 22, taDroite, fsGras);
  qr::Expression(
      totaux, "QRExprTotIcc", [&t] { return MtDiv(t.ICC); }, 146, 1, 20, taDroite, fsGras);
  qr::Expression(
      totaux, "QRExprTotBrut", [&t] { return MtDiv(t.Brut); }, 168, 1, 24, taDroite, fsGras);
  qr::Expression(
      totaux, "QRExprTotRsi", [&t] { return t.Rsi == Currency() ? std::string() : "Dont SSI  " + MtDiv(t.Rsi); }, 168, 6, 24, taDroite);
  qr::Expression(
      totaux, "QRExprTotLiberat", [&t] { return MtDiv(t.Liberat); }, 194, 1, 22, taDroite, fsGras);
  qr::Expression(
      totaux, "QRExprTotSociaux", [&t] { return MtDiv(t.Sociaux); }, 218, 1, 22, taDroite, fsGras);
  qr::Expression(
      totaux, "QRExprTotSource", [&t] { return MtDiv(t.Source); }, 242, 1, 16, taDroite, fsGras);
  qr::Expression(
      totaux, "QRExprTotNet", [&t] { return MtDiv(t.Net); }, 258, 1, 19, taDroite, fsGras);
  // Attached to the totals, so the gaps come after them; the comment band is attached to this one
  // in turn.
  auto& ecarts = FRapport.AjouterEnfant(totaux, "QRChildEcarts");
  ecarts.Height = 10;
  ecarts.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = !FEtat.Ecarts.empty(); };
  // Shows the first two gaps at most; with a single one the second line is blank.
  for (int i = 0; i < 2; ++i)
    qr::Expression(
        ecarts, (std::string("QRExprEcart") + std::to_string(i)).c_str(),
        [this, i] { return static_cast<size_t>(i) < FEtat.Ecarts.size() ? FEtat.Ecarts[static_cast<size_t>(i)] : std::string(); }, 8,
        1 + 4.5 * i, 200);
  auto& commentaire = FRapport.AjouterEnfant(ecarts, "QRChildCommentaire");
  commentaire.Height = 12;
  // The test is made on the plain text, because a rich text value can hold formatting codes and
  // still have nothing to print.
  commentaire.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = !Trim(RTFEnTexte(FEtat.Commentaire)).empty();
    // Once the comment printed, the following pages print no column titles.
    if (Imprimer) ImprimerBandeTitre = false;
  };
  qr::Libelle(commentaire, "QRLabelCommentaire", "Commentaire ", 8, 1, 40, taGauche, 8, fsGras);
  qr::Expression(
      commentaire, "QRMemoCommentaire", [this] { return Trim(RTFEnTexte(FEtat.Commentaire)); }, 8, 6, 260);

  AjouterPiedAssocies(FRapport, "QRBandPied", 100, LargeurPageDiv);
  DefinirQuickRep(FRapport);
}

TFormEditionDividende::~TFormEditionDividende() = default;

// NumDiv and FEtat are replaced in all cases, even when the result is false. The result comes from
// counting the LIGNE_DIVIDENDE rows of this dividend, not from the blocks in FEtat.
bool TFormEditionDividende::Charger(int32_t CodeDiv) {
  NumDiv = CodeDiv;
  FEtat = EtatDistributionDividende(CodeDiv);
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Format("SELECT LD_CODE FROM LIGNE_DIVIDENDE WHERE DIV_CODE = %d", CodeDiv)) > 0;
}

// A dividend without lines ends here without a message or a window. Loading comes before the
// preview is connected, because the bands read FEtat while printing.
void TFormEditionDividende::AfficherFeuille(int32_t CodeDiv) {
  if (!Charger(CodeDiv)) return;
  FRapport.ReportTitle = "Distribution des dividendes";
  // The preview and its modal wrapper are local objects, so they exist only during the modal run;
  // the wrapper is declared last and is therefore destroyed before the preview it refers to.
  TFormPrevisuGen previsu(this);
  BrancherPrevisualisation(previsu);
  TFormeModaleQt forme(previsu);
  KELModal::Executer(forme);
}

}  // namespace kel
