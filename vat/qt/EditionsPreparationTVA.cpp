// What the preparation prints of a return share (see EditionsPreparationTVA.h).
#include "vat/qt/EditionsPreparationTVA.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PiedDateHeurePage.h"
#include "reports/U_QRPlacement.h"
#include "reports/U_QRRichText.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "vat/returns/PreparationDeclarationTVA.h"

namespace kel {

// Supplies the building blocks of the VAT prints and their selection windows: report bands, labels
// and expressions on one side, Qt fields, buttons and layouts on the other. Month fields share one
// text form, mm/yyyy, which EcrireZoneMoisAnneeEditionTVA writes and LireZoneMoisAnneeEditionTVA
// parses from the digits alone. VerifierPeriodeEditionTVA turns two such fields into comparable
// year-month numbers. LignesSuivantesEditionTVA drives a report through a row index owned by the
// caller; the index is captured by reference, must outlive the report's use of it, and has to
// stand at -1 before the first request.
void LignesSuivantesEditionTVA(TQuickRep& Rapport, long& Index, std::function<size_t()> Nombre) {
  Rapport.OnNeedData = [&Index, Nombre = std::move(Nombre)](TQuickRep&, bool& Encore) {
    ++Index;
    // Nombre is asked at each request, so rows loaded after this set-up still count. With 3 rows,
    // the requests leave the index at 0, 1, 2, then 3, which ends the report.
    Encore = static_cast<size_t>(Index) < Nombre();
  };
}

TQRCustomBand& PiedTotalEditionTVA(TQuickRep& Rapport, TQRGroup& Groupe, const std::string& Nom, double LargeurLibelle) {
  auto& total = Rapport.AjouterBande(TQRBandType::rbGroupFooter, Nom);
  total.Height = 7;
  Groupe.FooterBand = &total;
  LibelleEditionTVA(total, "QRLabelTotal", 0, 1, LargeurLibelle, taGauche, true).Caption = "Total ";
  return total;
}

void LibellesDossierEditionTVA(TQRLabel& Dossier, TQRLabel& Cabinet) {
  Dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  Cabinet.Caption = RaisonSocialeCabinet();
}

TQRLabel& LibelleEditionTVA(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                            TAlignementTexte Alignement, bool Gras) {
  return qr::Placer<TQRLabel>(Bande, Nom, Gauche, Haut, Largeur, Alignement, Gras);
}

TQRExpr& ExpressionEditionTVA(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                              TAlignementTexte Alignement, bool Gras) {
  return qr::Placer<TQRExpr>(Bande, Nom, Gauche, Haut, Largeur, Alignement, Gras);
}

TQRChildBand& CommentaireEditionTVA(TQuickRep& Rapport, TQRCustomBand& Parent, const std::string& Nom, std::function<std::string()> Texte) {
  TQRChildBand& bande = Rapport.AjouterEnfant(Parent, Nom);
  bande.Height = 8;
  LibelleEditionTVA(bande, "QRLabelCommentaire", 0, 2, 30, taGauche, true).Caption = "Commentaire ";
  auto& texte = bande.Ajouter<TQRRichText>("QRRichTextCom");
  texte.Left = 30, texte.Top = 2, texte.Width = 247, texte.Height = 5;
  texte.Font.Taille = 8;
  texte.Texte = Texte;
  // Texte is called again when the band is about to print, so the decision follows the comment as
  // it is at that moment, not as it was when the report was built.
  bande.BeforePrint = [Texte](TQRCustomBand&, bool& Imprimer) { Imprimer = !Texte().empty(); };
  return bande;
}

void PiedEditionTVA(TQRCustomBand& Pied, TQRLabel*& Cabinet) {
  Pied.Height = 8;
  PlacerDateHeurePage(Pied, 70, 0);
  Cabinet = &LibelleEditionTVA(Pied, "QRLabelCabinet", 120, 2, 70, taDroite, false);
}

std::string NomMoisEditionTVA(int32_t Mois) {
  static const char* const Noms[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                     "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  // A month outside 1 to 12 gives an empty name instead of reading outside the table; month 1
  // reads index 0.
  return Mois >= 1 && Mois <= 12 ? Noms[Mois - 1] : std::string();
}

QLineEdit* ZoneMoisAnneeEditionTVA(QWidget* Parent, const char* Nom) {
  auto* z = new QLineEdit(Parent);
  z->setObjectName(Nom);
  // A 9 demands a digit and _ marks an empty place. text() drops those blanks, so an untouched
  // field reads as a lone slash.
  z->setInputMask("99/9999;_");
  return z;
}

QGroupBox* PeriodeMoisAnneeEditionTVA(QWidget* Parent, QLineEdit*& Debut, QLineEdit*& Fin) {
  auto* periode = new QGroupBox(QString::fromUtf8("Mois/Année : "), Parent);
  Debut = ZoneMoisAnneeEditionTVA(periode, "MaskEditMoisAnneeDeb");
  Fin = ZoneMoisAnneeEditionTVA(periode, "MaskEditMoisAnneeFin");
  // Parent's eventFilter can then pass the keys to EntreePeriodeEditionTVA, which needs them
  // before the fields handle them.
  for (QLineEdit* z : {Debut, Fin}) z->installEventFilter(Parent);
  auto* dates = new QHBoxLayout(periode);
  dates->addWidget(new QLabel(QString::fromUtf8("Début"), periode));
  dates->addWidget(Debut);
  dates->addWidget(new QLabel("Fin", periode));
  dates->addWidget(Fin);
  return periode;
}

void MoisPeriodeEditionTVA(QLineEdit& Debut, QLineEdit& Fin, int32_t Annee, int32_t Mois) {
  if (Annee != 0 && Mois != 0) {
    EcrireZoneMoisAnneeEditionTVA(Debut, Annee, Mois);
    EcrireZoneMoisAnneeEditionTVA(Fin, Annee, Mois);
  } else {
    Debut.clear();
    Fin.clear();
  }
}

void BoutonsDetailEditionTVA(QWidget* Parent, const char* TexteImprimer, TBoutonImprimer*& Imprimer, QPushButton*& Apercu,
                             QPushButton*& Fermer) {
  Imprimer = new TBoutonImprimer(Parent);
  Imprimer->setObjectName("BoutonImprimer");
  Imprimer->setText(TexteImprimer);
  Apercu = new QPushButton(QString::fromUtf8("&Aperçu..."), Parent);
  Apercu->setObjectName("BitBtnApercu");
  Fermer = new QPushButton("&Fermer", Parent);
  Fermer->setObjectName("BitBtnFermer");
}

QHBoxLayout* BarreBoutonsEditionTVA(std::initializer_list<QWidget*> Boutons) {
  // The layout has no parent yet: the caller must add it to a window's layout, which then takes
  // ownership of it.
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  for (QWidget* b : Boutons) bas->addWidget(b);
  return bas;
}

QCheckBox* CaseEditionTVA(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* c = new QCheckBox(QString::fromUtf8(Texte), Parent);
  c->setObjectName(Nom);
  return c;
}

void BoutonsOKAnnulerEditionTVA(QWidget* Parent, QPushButton*& OK, QPushButton*& Annuler) {
  OK = new QPushButton("&OK", Parent);
  OK->setObjectName("BitBtnOK");
  OK->setDefault(true);
  Annuler = new QPushButton("&Annuler", Parent);
  Annuler->setObjectName("BitBtnAnnuler");
  // A push button in a dialog is auto-default and would take Enter while it has the focus; with
  // this turned off, Enter stays with OK.
  Annuler->setAutoDefault(false);
}

QHBoxLayout* RangeeValidationEditionTVA(QDialog& Fenetre, QPushButton* OK, QPushButton* Fermer, std::function<void()> SurOK) {
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(OK);
  bas->addWidget(Fermer);
  // Fenetre as context object ends the connection with the window, so SurOK is not called once the
  // window is gone.
  QObject::connect(OK, &QPushButton::clicked, &Fenetre, std::move(SurOK));
  QObject::connect(Fermer, &QPushButton::clicked, &Fenetre, [&Fenetre] { Fenetre.done(mrCancel); });
  return bas;
}

QGridLayout* GrillePeriodeEditionTVA(QLabel* LabelDebut, QLineEdit* Debut, QLabel* LabelFin, QLineEdit* Fin) {
  auto* dates = new QGridLayout;
  dates->addWidget(LabelDebut, 0, 0);
  dates->addWidget(Debut, 0, 1);
  dates->addWidget(LabelFin, 1, 0);
  dates->addWidget(Fin, 1, 1);
  return dates;
}

void ProposerPeriodeEditionTVA(QLineEdit& Debut, QLineEdit& Fin, int32_t Annee, int32_t Mois) {
  int32_t anneeDebut = 0, moisDebut = 0;
  // A blank or invalid start reads as 0 for both parts, and the proposal starts from those zeros.
  // The field has to be read before it is overwritten below.
  LireZoneMoisAnneeEditionTVA(Debut, anneeDebut, moisDebut);
  ProposerDebutEditionTVA(Annee, Mois, anneeDebut, moisDebut);
  EcrireZoneMoisAnneeEditionTVA(Debut, anneeDebut, moisDebut);
  EcrireZoneMoisAnneeEditionTVA(Fin, Annee, Mois);
}

TSelectionEditionTVA DisposerSelectionEditionTVA(QDialog& Fenetre, QWidget* Option) {
  // Aggregate initialisation: the values must stay in the order of the members of
  // TSelectionEditionTVA.
  TSelectionEditionTVA c{ZoneMoisAnneeEditionTVA(&Fenetre, "MaskEditDebut"), ZoneMoisAnneeEditionTVA(&Fenetre, "MaskEditFin"),
                         new QPushButton(QString::fromUtf8("&Aperçu"), &Fenetre), new TBoutonImprimer(&Fenetre),
                         new QPushButton("&Fermer", &Fenetre)};
  c.Apercu->setObjectName("BitBtnApercu");
  c.Apercu->setDefault(true);
  c.Imprimer->setObjectName("BoutonImprimer");
  c.Imprimer->setText(QString::fromUtf8("&Imprimer..."));
  c.Fermer->setObjectName("BitBtnFermer");
  auto* principal = new QVBoxLayout(&Fenetre);
  auto* dates = new QHBoxLayout;
  dates->addWidget(new QLabel("Ecritures de", &Fenetre));
  dates->addWidget(c.Debut);
  dates->addWidget(new QLabel(QString::fromUtf8("Jusqu'à"), &Fenetre));
  dates->addWidget(c.Fin);
  principal->addLayout(dates);
  principal->addWidget(Option);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(c.Apercu);
  bas->addWidget(c.Imprimer);
  bas->addWidget(c.Fermer);
  principal->addLayout(bas);
  QObject::connect(c.Fermer, &QPushButton::clicked, &Fenetre, [&Fenetre] { Fenetre.done(mrCancel); });
  return c;
}

std::string TexteZoneMoisAnneeEditionTVA(const QLineEdit& Zone) {
  std::string t;
  // Keeping the ASCII digits drops the slash, spaces and the bytes of multi-byte characters:
  // 03/2024 gives 032024.
  for (const char c : Zone.text().toStdString())
    if (c >= '0' && c <= '9') t += c;
  return t;
}

bool LireZoneMoisAnneeEditionTVA(const QLineEdit& Zone, int32_t& Annee, int32_t& Mois) {
  const std::string t = TexteZoneMoisAnneeEditionTVA(Zone);
  Annee = Mois = 0;
  // Six digits are required before the split, since 3/2024 gives 32024 and would be cut as month
  // 32. 032024 gives month 3 and year 2024.
  if (t.size() != 6 || !TryStrToInt(t.substr(0, 2), Mois) || !TryStrToInt(t.substr(2, 4), Annee) || Mois < 1 ||
      Mois > 12) {
    // One part may already have been converted when the other is refused, so both are reset.
    Annee = Mois = 0;
    return false;
  }
  return true;
}

void EcrireZoneMoisAnneeEditionTVA(QLineEdit& Zone, int32_t Annee, int32_t Mois) {
  // The zero padding matters: month 3 must fill both places of the mask to read back as 03. Two
  // zeros are written as 00/0000, which reads back as invalid.
  Zone.setText(QString::fromStdString(Format("%.2d/%.4d", Mois, Annee)));
}


bool VerifierPeriodeEditionTVA(QLineEdit& ZoneDebut, QLineEdit& ZoneFin, int32_t& Debut, int32_t& Fin) {
  Debut = Fin = 0;
  // The first field at fault stops the loop, so a wrong end leaves Debut already filled; the two
  // results mean something together only when the answer is true.
  for (auto [zone, mois] : {std::pair{&ZoneDebut, &Debut}, std::pair{&ZoneFin, &Fin}}) {
    int32_t a = 0, m = 0;
    TDateTime date = 0;
    if (!LireZoneMoisAnneeEditionTVA(*zone, a, m) || !TryEncodeDate(a, m, 1, date)) {
      KelMessageDlg::Afficher("Veuillez saisir une date correcte (MM/AAAA) !", mtWarning, mbOKSeul);
      zone->setFocus();
      return false;
    }
    *mois = a * 100 + m;
  }
  // Year * 100 + month sorts as the dates do: 202312 comes before 202401. Equal months pass, for a
  // period of one month.
  if (Debut > Fin) {
    KelMessageDlg::Afficher("La date de fin est inférieure à la date de début !", mtWarning, mbOKSeul);
    ZoneFin.setFocus();
    return false;
  }
  return true;
}

bool EntreePeriodeEditionTVA(QObject* Objet, QEvent* Evenement, QLineEdit* ZoneDebut, QLineEdit* ZoneFin, QWidget* Suivant) {
  if (Evenement->type() != QEvent::KeyPress) return false;
  const int touche = static_cast<QKeyEvent*>(Evenement)->key();
  // Main keyboard and keypad Enter have different key codes. Answering true from the caller's
  // event filter keeps the key from reaching the dialog's default button.
  if (touche != Qt::Key_Return && touche != Qt::Key_Enter) return false;
  if (Objet == ZoneDebut) {
    ZoneFin->setFocus();
    return true;
  }
  if (Objet == ZoneFin) {
    Suivant->setFocus();
    return true;
  }
  return false;
}

}  // namespace kel
