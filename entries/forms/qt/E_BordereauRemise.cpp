// The deposit slip print (see E_BordereauRemise.h).
#include "entries/forms/qt/E_BordereauRemise.h"

#include <tuple>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "ui/Couleurs.h"

namespace kel {

namespace {

// Lays out a printed deposit slip once, in the constructor, as bands, labels and callbacks that
// read the form's own fields. Preparer then loads one slip into FDonnees and rewrites the header
// captions, so it must run before the report does. During a run, OnNeedData moves FLigne from row
// to row, the detail band prints that row and adds it to FSousTotal and FCpt, and the summary and
// page footer turn these into text. GenerationRemiseCheque drives the whole sequence for an
// entry's temporary slip.
TQRLabel& LibelleRemise(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut, double Largeur,
                        TAlignementTexte Alignement = taGauche) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  return l;
}

// Rows, subtotal and total all go through this one format, so the same amount reads alike wherever
// it is printed.
std::string MontantRemise(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaire); }

}  // namespace

// Captions that depend on the slip are left empty here and their labels kept in members for
// Preparer or the callbacks to fill; labels without a member keep the text given now.
TFormBordereauRemise::TFormBordereauRemise(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormBordereauRemise");
  setWindowTitle("Bordereau de remise");
  FctCode = "CGBD";
  EnteteAuto = false;
  FRapport.Name = "QuickRepBordereauRemise";
  FRapport.ReportTitle = "Bordereau de remise";

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 76;
  FTitre = &LibelleRemise(entete, "QRLabelTitre", "", 20, 2, 150, taCentre);
  FTitre->Font.Taille = 14;
  FTitre->Font.Style = fsGras;
  using TCible = TQRLabel* TFormBordereauRemise::*;
  FDossier = &LibelleRemise(entete, "QRLabelDossier", "", 0, 11, 190);
  // The labels filled when the slip prints, each right after its caption on the same line: the caption's name, text,
  // place and width (and its member when the slip changes it), then the value's name, width and member.
  struct TValeurLegendee {
    const char* NomTitre;
    const char* Titre;
    double Gauche, Haut, LargeurTitre;
    TCible CibleTitre;
    const char* Nom;
    double Largeur;
    TCible Cible;
  };
  // A null CibleTitre marks a caption that stays the same for every slip. Only the IBAN and Swift
  // captions are kept, since Preparer changes their colour.
  static constexpr TValeurLegendee Valeurs[] = {
      {"QRLabelPourLeCompte", "Pour le compte de ", 0, 19, 40, nullptr, "QRLabelJournal", 110, &TFormBordereauRemise::FJournal},
      {"QRLabelCompteN", "Compte n°", 0, 25, 40, nullptr, "QRLabelCompte", 110, &TFormBordereauRemise::FCompte},
      {"QRLabelTitrePiece", "Pièce ", 0, 31, 40, nullptr, "QRLabelPiece", 60, &TFormBordereauRemise::FPiece},
      {"QRLabelTitreDate", "Date du bordereau ", 100, 31, 40, nullptr, "QRLabelDate", 40, &TFormBordereauRemise::FDate},
      {"QRLabelRenseignements", "Renseignements bancaires ", 0, 39, 50, nullptr, "QRLabelDomiciliation", 100,
       &TFormBordereauRemise::FDomiciliation},
      {"QRLabelTitreEtab", "Etab.", 0, 45, 15, nullptr, "QRLabelEtab", 20, &TFormBordereauRemise::FEtab},
      {"QRLabelTitreGuichet", "Guichet", 37, 45, 18, nullptr, "QRLabelGuichet", 20, &TFormBordereauRemise::FGuichet},
      {"QRLabelTitreCpt", "Cpt", 77, 45, 10, nullptr, "QRLabelCpt", 35, &TFormBordereauRemise::FCpte},
      {"QRLabelTitreCle", "Clé", 124, 45, 10, nullptr, "QRLabelCle", 10, &TFormBordereauRemise::FCle},
      {"QRLabelTitreIBAN", "IBAN ", 0, 51, 15, &TFormBordereauRemise::FTitreIBAN, "QRLabelIBAN", 100, &TFormBordereauRemise::FIBAN},
      {"QRLabelTitreSwift", "Swift/Bic ", 120, 51, 22, &TFormBordereauRemise::FTitreSwift, "QRLabelSwift", 40,
       &TFormBordereauRemise::FSwift},
  };
  for (const TValeurLegendee& v : Valeurs) {
    TQRLabel& titre = LibelleRemise(entete, v.NomTitre, v.Titre, v.Gauche, v.Haut, v.LargeurTitre);
    if (v.CibleTitre) this->*v.CibleTitre = &titre;
    // The value starts where its caption ends: "Date du bordereau " is at 100 with a width of 40,
    // so QRLabelDate is placed at 140 and, being 40 wide, ends at 180 of the band's 190.
    this->*v.Cible = &LibelleRemise(entete, v.Nom, "", v.Gauche + v.LargeurTitre, v.Haut, v.Largeur);
  }
  // The column titles, in bold but for the amount's.
  FColCode = &LibelleRemise(entete, "QRLabelCode", "Code", 0, 66, 25);
  FColTireur = &LibelleRemise(entete, "QRLabelTireur", "Nom du Tireur", 26, 66, 50);
  FColPayeur = &LibelleRemise(entete, "QRLabelPayeur", "Etablissement Payeur", 77, 66, 50);
  FColPiece = &LibelleRemise(entete, "QRLabelColPiece", "Pièce", 128, 66, 30);
  // This title is never changed by Preparer, so no pointer to it is kept. It shares its left edge,
  // width and right alignment with QRExprMontant and the total.
  LibelleRemise(entete, "QRLabelColMontant", "Montant", 160, 66, 30, taDroite);
  for (TQRLabel* l : {FColCode, FColTireur, FColPayeur, FColPiece}) l->Font.Style = fsGras;
  auto* trait = &entete.Ajouter<TQRShape>("QRShapeColonnes");
  trait->Shape = TQRShapeType::qrsHorLine;
  trait->Left = 0, trait->Top = 72, trait->Width = 190, trait->Height = 1;

  // FIndex is already on the next row while FLigne points to the one being printed. With two rows,
  // the first two calls serve rows 0 and 1; the third sets Encore to false and FLigne to null.
  // FLigne points into FDonnees.Lignes, so that vector must not change during a run.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    Encore = FIndex < FDonnees.Lignes.size();
    FLigne = Encore ? &FDonnees.Lignes[FIndex++] : nullptr;
  };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 6;
  // The places match the column titles of the page header and must be moved together with them.
  // The numbers are written as doubles because every tuple in the list must have the same type.
  for (const auto& [nom, gauche, largeur, alignement, champ] :
       {std::tuple{"QRExprCompte", 0.0, 25.0, taGauche, &TLigneBordereauRemise::Compte},
        std::tuple{"QRExprTireur", 26.0, 50.0, taGauche, &TLigneBordereauRemise::Tireur},
        std::tuple{"QRExprPayeur", 77.0, 50.0, taGauche, &TLigneBordereauRemise::Payeur},
        std::tuple{"QRExprPiece", 128.0, 30.0, taGauche, &TLigneBordereauRemise::Piece}}) {
    auto& e = detail.Ajouter<TQRExpr>(nom);
    e.Left = gauche, e.Top = 0.5, e.Width = largeur, e.Height = 5, e.Alignment = alignement;
    // The expression runs long after this loop has ended, so it holds its own copy of the member
    // pointer and looks FLigne up at print time. Without a current row it gives an empty text.
    e.Expression = [this, champ = champ] { return FLigne ? FLigne->*champ : std::string(); };
  }
  auto& montant = detail.Ajouter<TQRExpr>("QRExprMontant");
  montant.Left = 160, montant.Top = 0.5, montant.Width = 30, montant.Height = 5, montant.Alignment = taDroite;
  montant.Expression = [this] { return FLigne ? MontantRemise(FLigne->Montant) : std::string(); };
  // Counted once printed: a row moved to the next page belongs to that page's subtotal.
  detail.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee || !FLigne) return;
    ++FCpt;
    FSousTotal += FLigne->Montant;
  };

  auto& pied = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandPiedBordereau");
  pied.Height = 20;
  LibelleRemise(pied, "QRLabelTotal", "Total", 128, 2, 30).Font.Style = fsGras;
  FTotal = &LibelleRemise(pied, "QRLabelTotalMontant", "", 160, 2, 30, taDroite);
  FTotal->Font.Style = fsGras;
  FMontant = &LibelleRemise(pied, "QRLabelMontantBordereau", "", 0, 11, 190);
  FMontant->Font.Style = fsGras;
  // The total is computed from the slip's data, while the number of items is FCpt, the rows really
  // printed. After three rows the text ends in "en ***3 " and the unit. Any currency code other
  // than "F" is printed as Euros.
  pied.BeforePrint = [this](TQRCustomBand&, bool&) {
    // Tells the page footer that the slip's total is on this page, which makes it leave its
    // subtotal blank.
    FPiedBordereau = true;
    FTotal->Caption = MontantRemise(FDonnees.Total());
    FMontant->Caption = "Montant du bordereau ***" + MontantRemise(FDonnees.Total()) + " " + (FDonnees.Monnaie == "F" ? "Francs" : "Euros") +
                        " en ***" + std::to_string(FCpt) + " " + FDonnees.Unite();
  };

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  basPage.Height = 14;
  FSousTotalPage = &LibelleRemise(basPage, "QRLabelSousTotal", "", 100, 1, 90, taDroite);
  FCabinet = &LibelleRemise(basPage, "QRLabelCabinet", "", 0, 8, 80);
  for (const auto& [nom, donnee, texte, gauche, largeur, alignement] :
       {std::tuple{"QRSysDataDate", TQRSysDataType::qrsDate, "", 85.0, 25.0, taGauche},
        std::tuple{"QRSysDataHeure", TQRSysDataType::qrsTime, "", 112.0, 20.0, taGauche},
        std::tuple{"QRSysDataPage", TQRSysDataType::qrsPageNumber, "Page - ", 160.0, 30.0, taDroite}}) {
    auto& d = basPage.Ajouter<TQRSysData>(nom);
    d.Data = donnee;
    d.Text = texte;
    d.Left = gauche, d.Top = 8, d.Width = largeur, d.Height = 5, d.Alignment = alignement;
  }
  basPage.BeforePrint = [this](TQRCustomBand&, bool&) {
    // The sum is carried over from page to page and not restarted: with 150 printed on page one
    // and 30 on page two, the second footer shows 180 if the slip goes on after it.
    FSousTotalPage->Caption = FPiedBordereau ? std::string() : "Sous Total page -" + MontantRemise(FSousTotal);
  };

  // Every run of the report starts over from the first row. Without this reset a second run would
  // find FIndex at the end and print no row, and would keep the old sum, count and footer flag.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FIndex = 0;
    FLigne = nullptr;
    FSousTotal = Currency();
    FCpt = 0;
    FPiedBordereau = false;
  };
  DefinirQuickRep(FRapport);
}

TFormBordereauRemise::~TFormBordereauRemise() = default;

void TFormBordereauRemise::Preparer(int32_t BorCode) {
  // Cleared before the read, so that a slip that cannot be read does not leave the key of the
  // previous one behind.
  CleRIB_Banque.clear();
  FBorCode = BorCode;
  FDonnees = LireEditionBordereauRemise(BorCode);
  const TEditionBordereauRemise& d = FDonnees;
  CleRIB_Banque = d.CleRIB;
  FCabinet->Caption = RaisonSocialeCabinet();
  FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  FTitre->Caption = d.Titre();
  FJournal->Caption = d.LibelleJournal;
  // Without a bank account the caption is left wholly empty, instead of the lone space that
  // joining the two parts would give.
  FCompte->Caption = d.CompteBanque.empty() ? std::string() : d.CompteBanque + " " + d.LibelleCompteBanque;
  FPiece->Caption = d.Piece;
  // A date of zero means none is set and prints as blank.
  FDate->Caption = d.Date > 0 ? DateToStr(d.Date) : std::string();
  FDomiciliation->Caption = d.Domiciliation;
  FEtab->Caption = d.Etablissement;
  FGuichet->Caption = d.Guichet;
  FCpte->Caption = d.NumeroCompte;
  FCle->Caption = CleRIB_Banque;
  FIBAN->Caption = IBANParQuatre(d.IBAN);
  // Both colours are set each time, since the same form can be prepared again for a slip that does
  // have an IBAN.
  FTitreIBAN->Font.Couleur = d.IBAN.empty() ? clGray : clBlack;
  FSwift->Caption = d.Swift;
  FTitreSwift->Font.Couleur = d.Swift.empty() ? clGray : clBlack;
  // Cash has no issuer, bank or number: only the amount column keeps its title.
  const bool especes = d.Especes();
  // The titles are written back in the other case too, so a form prepared for cash and then for
  // another type shows them again.
  FColCode->Caption = especes ? "" : "Code";
  FColTireur->Caption = especes ? "" : "Nom du Tireur";
  FColPayeur->Caption = especes ? "" : "Etablissement Payeur";
  FColPiece->Caption = especes ? "" : "Pièce";
}

void GenerationRemiseCheque(int32_t CodeEcriture) {
  TGenerationRemiseCheque g;
  // Each print gets a form of its own. The slip is copied into it by Preparer before the preview
  // opens, and the form is destroyed once the modal preview returns.
  g.Imprimer = [](int32_t BorCode) {
    TFormBordereauRemise f;
    f.Preparer(BorCode);
    f.PrevisualiserModal();
  };
  g.Generer(CodeEcriture, Now());
}

}  // namespace kel
