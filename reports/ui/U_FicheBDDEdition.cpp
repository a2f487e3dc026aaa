/*
 * Prepares a form's report for printing, hands it to the generic preview, then files or mails the
 * result. DefinirQuickRep comes first: it stores the report, chains the print events, sets the
 * preview handlers and lays out the header. Previsualiser and PrevisualiserModal then pass all
 * this to a preview through BrancherPrevisualisation, whose last step lets
 * PreparerPrevisualisation adapt it to the open dossier. During printing, labels may shrink their
 * font and each band puts the sizes back. Settings and the document store are reached through two
 * replaceable function-level statics, ContexteEdition and ServicesGED.
 */
#include "reports/ui/U_FicheBDDEdition.h"

#include "reports/ui/DateHeureEdition.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "dossier/context/ParametresDossier.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/U_KELLangue.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_Docora.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_ServicesSortie.h"
#include "reports/ui/U_FormChoixImpression.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

namespace {

// The program's own document store and firm-client base.
class TServicesEditionGEDKEL : public IServicesEditionGED {
public:
  int ArchiverDocumentGED(const std::string& FctCode, const std::string& Ligne, int IdDocument,
                          const TChoixUtilImpression& Choix, TDateTime DateGed, bool AfficherMessages) override {
    // The output service takes a list of lines; this interface files one document per call, so the
    // list holds a single line.
    return ArchiverDocumentSortieGED(FctCode, {Ligne}, IdDocument, Choix, DateGed, AfficherMessages);
  }
  std::string CheminClassement(const std::string& FctCode) override { return CheminClassementSortieGED(FctCode); }
  bool DossierClasse() override { return DossierClasseQuib(); }
};

// Returned by reference so that DefinirServicesEditionGED can swap the object in place; callers
// fetch it again at each use and so see the replacement.
std::shared_ptr<IServicesEditionGED>& ServicesGED() {
  static std::shared_ptr<IServicesEditionGED> services = std::make_shared<TServicesEditionGEDKEL>();
  return services;
}

// Each entry is a function, not a value: the dossier, firm and rights are read when the edition
// asks, so one context stays valid when another dossier is opened.
TContexteEdition ContexteDossierEdition() {
  TContexteEdition c;
  c.DossierOuvert = [] { return DossierOuvert(); };
  c.RaisonSocialeCabinet = [] { return RaisonSocialeCabinet(); };
  c.NomDossier = [] { return NomDossier(); };
  c.EmailDossier = [] { return EmailDossier(); };
  // The dossier's setting, or the firm's (PAR_AFF_DATE_EDITION / CAB_AFF_DATE_EDITION).
  c.AfficherDateEdition = [] { return DateEditionAffichee(); };
  c.CabinetAvecClientQuib = [] { return CabinetAvecClientQuib(CodeCabinetEnCours()); };
  c.AccesClient = [] { return DataModuleBDDCommun().ModeAccesClient(); };
  c.AccesCollabComptaEntWeb = [] { return ConnexionCollaborateur().AccesCollabComptaEntWeb(); };
  c.Autorise = [](const std::string& Fonction) {
    return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours());
  };
  // Carried as a plain int: 0 means that DefinirQuickRep sets no filing handler, and 2 is the
  // value for which ConfigurerOptionsGED adapts the dialog.
  c.TypeProgrammeGED = [] { return static_cast<int>(TypeProgrammeGED(false)); };
  c.CleChoixImpression = [] {
    const TAppli& appli = AppliEnCours();
    // The order matters if both applications are in the set: the first match wins. With neither,
    // the key is empty.
    if (appli.count(aCompta)) return std::string("Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixImpression");
    if (appli.count(aPaie)) return std::string("Software\\VELTA-ROMIS\\MRVPaie\\ChoixImpression");
    return std::string();
  };
  c.NomDocument = [](TMasqueDocument& Masque, const std::string& FctCode, const std::string& Titre) {
    return Masque.NomDocument(FctCode, Titre, false);
  };
  c.DateGed = [](TMasqueDocument& Masque, const std::string& FctCode) { return Masque.DateGed(FctCode); };
  return c;
}

// The header rules count in pixels at 96 per inch; the printables are placed in millimetres.
int32_t Px(double Mm) { return MmVersPixels(Mm); }
// An inch is 25.4 mm, so 96 pixels give 25.4 mm and the 33-pixel header frame gives about 8.73 mm.
double Mm(int32_t Px) { return Px * 25.4 / 96.0; }

bool CommencePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// The label set to wrap in the frame, its frame grown when the wrapped text is higher.
void PlacerLibelleEntete(TQRLabel& Libelle, TQRShape& Cadre, const std::string& Texte) {
  // The width is imposed by the frame below, so the label must not size itself to its text; only
  // its height may follow the wrapped lines.
  Libelle.AutoSize = false;
  Libelle.AutoStretch = true;
  Libelle.WordWrap = true;
  Libelle.Caption = Texte;
  const int32_t largeur = Px(Cadre.Width);
  // A width of 0 asks for the length on one line. Only a text longer than the frame is measured
  // again, wrapped. For example, a 450-pixel name in a 300-pixel frame that wraps to 36 pixels
  // high raises a 33-pixel frame to 36 and moves the label up to 1 pixel from the top.
  if (TFicheBDDEdition::MesurerLibelle(Texte, Libelle.Font, 0) > largeur) {
    const int hauteur = TFicheBDDEdition::MesurerLibelle(Texte, Libelle.Font, largeur);
    if (hauteur > Px(Cadre.Height)) {
      Libelle.Top = Mm(1);
      Cadre.Height = Mm(hauteur);
    }
  }
  // Shifted 5 pixels right and narrowed by the same 5, so the label ends exactly on the frame's
  // right edge.
  Libelle.Left = Cadre.Left + Mm(5);
  Libelle.Width = Cadre.Width - Mm(5);
}

// Puts the frame back to its base position and height. It must run before PlacerLibelleEntete,
// which may enlarge that height.
void CadreEnTete(TQRShape& Cadre) {
  Cadre.Top = 0;
  Cadre.Height = Mm(33);
}

}  // namespace

TContexteEdition& ContexteEdition() {
  // Runs once, on the first call. The function stored for the table prints calls ContexteEdition
  // again at print time instead of copying the setting, so it follows a context changed later and
  // does not re-enter this initialisation.
  static TContexteEdition contexte = [] {
    // The table prints, integrated ones too, follow the same reading of the edition-date setting.
    DateEditionTableauAffichee() = [] { return ContexteEdition().AfficherDateEdition(); };
    return ContexteDossierEdition();
  }();
  return contexte;
}

// Gives an empty text when the setting hides the edition date. A context without that function
// counts as showing it.
std::string DateHeureEdition(const std::string& Masque) {
  if (ContexteEdition().AfficherDateEdition && !ContexteEdition().AfficherDateEdition()) return {};
  return FormatDateTime(Masque, Now());
}

void DefinirServicesEditionGED(std::shared_ptr<IServicesEditionGED> Services) {
  ServicesGED() = Services ? std::move(Services) : std::make_shared<TServicesEditionGEDKEL>();
}

TFicheBDDEdition::TFicheBDDEdition(QWidget* Parent)
    : TFicheBDD(Parent), FMasqueDocument(std::make_unique<TMasqueDocument>()) {}

// The entries only point to labels of the report; clearing them frees no label.
TFicheBDDEdition::~TFicheBDDEdition() { TabComposantsMilliard.clear(); }

int TFicheBDDEdition::MesurerLibelle(const std::string& Texte, const TPoliceCanevas& Police, int Largeur) {
  QFont police(QString::fromStdString(Police.Nom));
  // Font sizes are in points, 72 to the inch, and are turned into pixels at 96 per inch whatever
  // the screen: 9 points give 12 pixels, 10 give 13. The floor of 1 is there because Qt refuses a
  // pixel size of zero or less.
  police.setPixelSize(std::max(1, static_cast<int>(std::lround(Police.Taille * 96.0 / 72.0))));
  police.setBold(Police.Style & fsGras);
  police.setItalic(Police.Style & fsItalique);
  const QFontMetrics mesure(police);
  const QString texte = QString::fromStdString(Texte);
  if (Largeur == 0) return mesure.horizontalAdvance(texte);
  // The very tall rectangle leaves the height free, so only the width constrains the wrapping.
  return mesure.boundingRect(QRect(0, 0, Largeur, 1 << 20), Qt::TextWordWrap, texte).height();
}

void TFicheBDDEdition::SetLangue(uint8_t Valeur) {
  if (Valeur == Langue) return;
  // Kept even without a report, so the form's language is up to date in both cases.
  Langue = Valeur;
  if (!FQuickRep) return;
  for (const auto& bande : FQuickRep->Bandes())
    for (const auto& element : bande->Elements()) {
      auto* libelle = dynamic_cast<TQRLabel*>(element.get());
      if (!libelle || libelle->Caption.empty()) continue;
      // try_emplace stores the caption only the first time a label is met. Going from one language
      // to a second and then a third therefore translates the original text each time, not an
      // earlier translation.
      const std::string& origine = FCaptionsOrigine.try_emplace(libelle, libelle->Caption).first->second;
      libelle->Caption = KELLangue::Traduire(ContexteTraductionQR, origine, Langue);
    }
}

TFormPrevisuGen* TFicheBDDEdition::Previsualiser() {
  if (!FQuickRep) return nullptr;
  auto* previsu = new TFormPrevisuGen(this);
  // The window deletes itself on closing, so a caller must not keep the returned pointer beyond
  // that.
  previsu->setAttribute(Qt::WA_DeleteOnClose);
  BrancherPrevisualisation(*previsu);
  previsu->setModal(false);
  previsu->show();
  return previsu;
}

int TFicheBDDEdition::PrevisualiserModal() {
  if (!FQuickRep) return 0;
  // Lives on the stack: exec returns only once the dialog is finished, and the preview is
  // destroyed on leaving.
  TFormPrevisuGen previsu(this);
  BrancherPrevisualisation(previsu);
  return previsu.exec();
}

void TFicheBDDEdition::BrancherPrevisualisation(TFormPrevisuGen& Previsu) {
  // The preview leaves a replaying macro's steps to this form (it plays the one waiting for its pages only).
  Previsu.FGererMacros = false;
  // Set before SurPrevisualiser runs, because PreparerPrevisualisation may withdraw the filing
  // handler from the preview; the opposite order would put it back.
  if (SurGEDClick) Previsu.SetSurGEDClick(SurGEDClick);
  Previsu.SurMailClick = SurMailClick;
  Previsu.SetQuickRepActif(FQuickRep);
  if (GestionBoutonPrev) GestionBoutonPrev->AffilierPrev(Previsu);
  if (SurPrevisualiser) SurPrevisualiser(Previsu);
  // The form's close query decides whether its preview may close (the preview as Sender).
  Previsu.OnCloseQuery = OnCloseQuery;
}

// The report is not owned, and the handlers installed here capture the form, so both must be alive
// while the report prints. EnteteAuto has to be chosen before the call. The SurPrevisualiser and
// SurMailClick handlers are replaced, so a form wanting its own assigns them afterwards.
void TFicheBDDEdition::DefinirQuickRep(TQuickRep& Rapport) {
  FQuickRep = &Rapport;
  for (const auto& bande : Rapport.Bandes()) {
    bool autres = false;
    for (const auto& element : bande->Elements()) {
      if (auto* libelle = dynamic_cast<TQRLabel*>(element.get())) {
        libelle->OnPrint = [this, avant = libelle->OnPrint](TQRCustomLabel& Sender, std::string& Valeur) {
          // The handler already present goes first since it may change the value, and the width
          // must be checked on the text finally printed.
          if (avant) avant(Sender, Valeur);
          AjusterMontantMilliard(Sender, Valeur);
        };
      } else {
        autres = true;
      }
    }
    if (autres || !bande->Elements().empty())
      bande->AfterPrint = [this, avant = bande->AfterPrint](TQRCustomBand& Sender, bool Imprimee) {
        // The band's earlier handler still sees the reduced fonts; the sizes are restored after
        // it.
        if (avant) avant(Sender, Imprimee);
        RestaurerPolicesMilliard();
      };
  }
  SurPrevisualiser = [this](TFormPrevisuGen& p) { PreparerPrevisualisation(p); };
  // Without a document store no handler is installed, and the preview receives none from
  // BrancherPrevisualisation.
  if (ContexteEdition().TypeProgrammeGED() != 0)
    SurGEDClick = [this](TFormPrevisuGen& p, const std::string& f, const TChoixUtilImpression& c, bool s) {
      ClasserEditionGED(p, f, c, s);
    };
  SurMailClick = [this](TFormPrevisuGen& p, const std::string& m, const std::string& f) { EnvoyerEditionMail(p, m, f); };
  if (EnteteAuto) MettreEnPageEntete();
  BrancherDateEdition();
  // Back to 0, the "not filed" value, until ClasserEditionGED stores an identifier for this
  // report.
  IdentifiantGedEdition = 0;
}

// Works in two stages: a scan recognises the header parts by type, name and position, then the
// frames are sized from left to right, since each height can depend on the previous one. A part
// that is not found stays null and its step is skipped. When several elements match, the last one
// met is kept.
void TFicheBDDEdition::MettreEnPageEntete() {
  if (!FQuickRep) return;
  TQRSysData* sysData = nullptr;
  TQRLabel *cabinet = nullptr, *dossier = nullptr, *page = nullptr;
  TQRShape *gauche = nullptr, *milieu = nullptr, *droite = nullptr;
  for (const auto& bande : FQuickRep->Bandes())
    for (const auto& element : bande->Elements()) {
      // Only the top 50 pixels of each band can hold header parts.
      if (Px(element->Top) > 50) continue;
      if (auto* s = dynamic_cast<TQRSysData*>(element.get())) {
        sysData = s;
      } else if (auto* l = dynamic_cast<TQRLabel*>(element.get())) {
        if (CommencePar(l->Name, "QRLabelNomCabinet")) cabinet = l;
        else if (CommencePar(l->Name, "QRLabelNomDossier")) dossier = l;
        else if (UpperCase(Trim(KELChaine::RetirerEspaces(l->Caption))) == "PAGE:") page = l;
      } else if (auto* f = dynamic_cast<TQRShape*>(element.get());
                 f && f->Shape == TQRShapeType::qrsRectangle && Px(f->Top) <= 5) {
        // Rules (under headings, above totals) are no frames.
        const int32_t x = Px(f->Left);
        // Frames are told apart by their left edge in pixels: at 3 it is the left one, at 310 the
        // middle one, at 600 or more the right one.
        if (x <= 5) gauche = f;
        else if (x < 600) milieu = f;
        else droite = f;
      }
    }
  // The frames are drawn under their labels, whatever order the form's designer left them in.
  const auto devant = [](TQRPrintable* Element) {
    // Successive calls stack the elements, the latest on top, so a frame must be brought forward
    // before its label. A null element is accepted.
    if (Element && Element->Parent) Element->Parent->AmenerAuPremierPlan(*Element);
  };
  if (cabinet && gauche) {
    devant(gauche);
    CadreEnTete(*gauche);
    // Widened to at least 300 pixels before the name is placed, as the wrapping is decided from
    // the frame's width.
    gauche->Width = std::max(gauche->Width, Mm(300));
    PlacerLibelleEntete(*cabinet, *gauche, ContexteEdition().RaisonSocialeCabinet());
    cabinet->Left = Mm(5);
    devant(cabinet);
  }
  if (droite) {
    CadreEnTete(*droite);
    // Follows the left frame if a long firm name made it taller, which keeps the frames level.
    if (gauche && Px(gauche->Height) > Px(droite->Height)) droite->Height = gauche->Height;
    devant(droite);
  }
  if (page) {
    page->AutoSize = false;
    page->AutoStretch = true;
    devant(page);
  }
  // After the right frame, so that the frame does not cover the system data.
  devant(sysData);
  if (milieu) {
    CadreEnTete(*milieu);
    // A middle frame starting before 300 would overlap the widened left one. It moves to 305 and
    // ends 5 pixels before the right frame: with that one at 700, its width becomes 700 - 305 - 5
    // = 390 pixels.
    if (Px(milieu->Left) < 300) {
      milieu->Left = Mm(305);
      if (droite) milieu->Width = Mm(Px(droite->Left) - Px(milieu->Left) - 5);
    }
  }
  if (dossier && milieu) {
    devant(milieu);
    PlacerLibelleEntete(*dossier, *milieu, ContexteEdition().NomDossier());
    // The middle frame first takes the left one's height if greater, then passes its own on to the
    // right. With the left at 48 and a dossier name needing 64, the middle stays at 64 and the
    // right grows from 48 to 64.
    if (gauche && Px(gauche->Height) > Px(milieu->Height)) milieu->Height = gauche->Height;
    if (droite && Px(milieu->Height) > Px(droite->Height)) droite->Height = milieu->Height;
    devant(dossier);
  }
}

void TFicheBDDEdition::BrancherDateEdition() {
  if (!FQuickRep) return;
  for (const auto& bande : FQuickRep->Bandes())
    for (const auto& element : bande->Elements()) {
      if (auto* s = dynamic_cast<TQRSysData*>(element.get())) {
        // An existing print handler is left alone, so a report that formats its own date keeps
        // doing so.
        if ((CommencePar(s->Name, "QRSysDataDate") || CommencePar(s->Name, "QRSysDataHeure")) && !s->OnPrint)
          s->OnPrint = [](TQRCustomLabel&, std::string& Valeur) {
            // Read at each print, so a change of the setting applies without wiring the report
            // again.
            if (!ContexteEdition().AfficherDateEdition()) Valeur.clear();
          };
      } else if (CommencePar(element->Name, "QRLabelNomCabinet")) {
        // Decided once, at wiring time: the firm's name is hidden under client access, except for
        // the company-accounting web access.
        element->Enabled = !ContexteEdition().AccesClient() || ContexteEdition().AccesCollabComptaEntWeb();
      }
    }
}

// Runs from the label's print event and can change both its font and the text about to be printed.
// Only numeric values are concerned, and only when GestionMilliard is on.
void TFicheBDDEdition::AjusterMontantMilliard(TQRCustomLabel& Sender, std::string& Valeur) {
  if (!GestionMilliard || !dynamic_cast<TQRLabel*>(&Sender) || !KELChaine::EstUnEntierFlottant(Valeur)) return;
  const int32_t largeur = Px(Sender.Width);
  // The 2 extra pixels keep a margin, so a text of 99 pixels is too wide for a label of 100.
  auto tropLarge = [&] { return MesurerLibelle(Valeur, Sender.Font, 0) + 2 > largeur; };
  if (!tropLarge()) return;
  // The size is recorded once per label, before the first reduction. A second record would hold an
  // already reduced size, and the restoration would end on it.
  const bool connu = std::any_of(TabComposantsMilliard.begin(), TabComposantsMilliard.end(),
                                 [&](const TComposantMilliard& c) { return c.Composant == &Sender; });
  if (!connu) TabComposantsMilliard.push_back({Sender.Font.Taille, &Sender});
  // Goes down one point at a time until the amount fits or the size reaches 6. From 9, an amount
  // that fits at 7 goes through 8 and stops at 7.
  do {
    --Sender.Font.Taille;
  } while (tropLarge() && Sender.Font.Taille > 6);
  // Last resort once the font can shrink no more: the spaces in the amount are given up to gain
  // width.
  if (tropLarge()) Valeur = KELChaine::RetirerEspaces(Valeur);
}

// Runs after each band so that the next record starts from the designed font size, not from the
// one a large amount required.
void TFicheBDDEdition::RestaurerPolicesMilliard() {
  if (!GestionMilliard) return;
  for (const TComposantMilliard& c : TabComposantsMilliard) c.Composant->Font.Taille = c.TaillePoliceOrigine;
  TabComposantsMilliard.clear();
}

void TFicheBDDEdition::ConfigurerOptionsGED(const std::string& FctCode, QWidget* CaseGed, QWidget* RadioAuto,
                                            QWidget* Image, QWidget* GroupeSceau, QWidget* RadioManuel) {
  (void)Image;
  TContexteEdition& c = ContexteEdition();
  // Without the filing right the choices are greyed out and nothing else is touched, neither
  // visibility nor tooltip.
  if (!c.Autorise("TGED")) {
    CaseGed->setEnabled(false);
    RadioAuto->setEnabled(false);
    RadioManuel->setEnabled(false);
    return;
  }
  if (c.TypeProgrammeGED() != 2) return;
  RadioAuto->setEnabled(true);
  const bool accesClient = c.AccesClient();
  // A client cannot choose how to file: the manual choice disappears and the others are locked,
  // which overrides the activation just above.
  if (accesClient) {
    RadioManuel->hide();
    CaseGed->setEnabled(false);
    RadioAuto->setEnabled(false);
  } else {
    RadioManuel->setEnabled(true);
    RadioManuel->show();
  }
  GroupeSceau->setVisible(!accesClient);
  const std::string chemin = ServicesGED() ? ServicesGED()->CheminClassement(FctCode) : std::string();
  CaseGed->setToolTip(QString::fromStdString(chemin.empty() ? std::string("Pas de plan de classement défini") : chemin));
}

// Called last by BrancherPrevisualisation, when the preview already has its report and handlers.
// It may take the filing handler away, then fills in the output dialog, the recipient and the
// document title.
void TFicheBDDEdition::PreparerPrevisualisation(TFormPrevisuGen& FormPrevisuGen) {
  TContexteEdition& c = ContexteEdition();
  FormPrevisuGen.CheminEtats = c.CleChoixImpression();
  // With no open dossier there is nothing to file into and no address to propose, so only the
  // title remains to be set.
  if (!c.DossierOuvert()) {
    FormPrevisuGen.SetSurGEDClick(nullptr);
  } else {
    if (c.CabinetAvecClientQuib() && ServicesGED()) {
      bool classe = true;
      try {
        classe = ServicesGED()->DossierClasse();
      } catch (const std::exception& e) {
        // A failure of the client base is not taken for an unfiled dossier: it is raised again as
        // a business error, with the cause appended, and interrupts the opening of the preview.
        throw EGestion(std::string("Erreur lors de la communication avec Praxova ! ") + e.what());
      }
      if (!classe) FormPrevisuGen.SetSurGEDClick(nullptr);
    }
    const std::string adresse = c.EmailDossier();
    TFormChoixImpression& choix = FormPrevisuGen.FormChoixImpression();
    // This tests the form's own handler, which remains set even when the preview's has just been
    // withdrawn.
    if (SurGEDClick || c.AccesClient())
      ConfigurerOptionsGED(FctCode, choix.findChild<QWidget*>("CheckBoxGED"), choix.findChild<QWidget*>("RadioButtonAuto"),
                           nullptr, choix.findChild<QWidget*>("CheckBoxCertifier"),
                           choix.findChild<QWidget*>("RadioButtonManuel"));
    choix.SetEmailDossier(adresse);
    FormPrevisuGen.AdresseEMailDest = adresse;
  }
  std::vector<TQuickRep*>& liste = FormPrevisuGen.ListeQuickReports();
  if (liste.empty()) {
    if (FQuickRep) FQuickRep->ReportTitle = c.NomDocument(*FMasqueDocument, FctCode, FQuickRep->ReportTitle);
  } else {
    // The first report names the whole set, so an edition made of several reports carries a single
    // title.
    const std::string titre = c.NomDocument(*FMasqueDocument, FctCode, liste.front()->ReportTitle);
    for (TQuickRep* r : liste) r->ReportTitle = titre;
  }
}

void TFicheBDDEdition::ClasserEditionGED(TFormPrevisuGen& FormPrevisuGen, const std::string& Fichier,
                                         const TChoixUtilImpression& ChoixUtilImpression, bool FichierCertifie) {
  // The name is sought in the order used for the titles: first report of the list, the form's
  // report, then the function's label if the title is empty.
  std::string nom;
  if (!FormPrevisuGen.ListeQuickReports().empty()) nom = FormPrevisuGen.ListeQuickReports().front()->ReportTitle;
  else if (FQuickRep) nom = FQuickRep->ReportTitle;
  if (nom.empty()) nom = LibelleFonction(FctCode);
  if (!ServicesGED()) return;
  // The line joins file, name and certified flag with semicolons, for example "bilan.pdf;Bilan;1"
  // for a certified file. The returned identifier replaces the previous one, and 0 means not
  // filed.
  IdentifiantGedEdition = ServicesGED()->ArchiverDocumentGED(
      FctCode, Fichier + ";" + nom + ";" + (FichierCertifie ? "1" : "0"), 0, ChoixUtilImpression,
      ContexteEdition().DateGed(*FMasqueDocument, FctCode), true);
}

void TFicheBDDEdition::EnvoyerEditionMail(TFormPrevisuGen&, const std::string& EMail, const std::string& Fichier) {
  // Read once so that date and time in the message belong to the same instant, even around
  // midnight.
  const TDateTime maintenant = Now();
  EnvoyerEmail(EMail, "Transfert d'une édition par e-mail",
               Format("Edition générée le %s à %s.", DateToStr(maintenant), FormatDateTime("hh:nn", maintenant)), false,
               Fichier);
}

}  // namespace kel
