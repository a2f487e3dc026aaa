// The prints of the filings' follow-up (see F_EditionsSuiviEDI.h).
#include "edi/qt/F_EditionsSuiviEDI.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/JournalEnvoisEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "edi/qt/OutilsEditionsEDI.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {

// Widths are in millimetres, the unit the bands use (PixelsEnMm below converts to it). The columns
// of the landscape list have to add up to no more than 277, and both widths also serve to centre
// the titles.
constexpr double LargeurPaysage = 277;
constexpr double LargeurPortrait = 190;

// The marks of the levels and the attestation, as letters any font prints.
std::string MarqueNiveau(const std::string& Niveau, bool AvecRequete) {
  if (Niveau == "A") return "OK";
  if (Niveau == "P") return "!";
  if (Niveau == "T") return "X";
  if (AvecRequete && Niveau == "R") return "R";
  return std::string();
}

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

TFormEditionGestionEnvoisEDI_TDFC::TFormEditionGestionEnvoisEDI_TDFC(bool Paie, QWidget* Parent)
    : TFicheBDDEdition(Parent), FPaie(Paie) {
  setObjectName(Paie ? "FormEditionGestionEnvoisEDI_TDFCPaie" : "FormEditionGestionEnvoisEDI_TDFC");
  setWindowTitle("Edition gestion des envois EDI_TDFC");
  EnteteAuto = false;
  FctCode = Paie ? "PEDI" : "CEDI";
  // The order matters: CreerRapport fills FRapport, which the next line dereferences. The rows and
  // captions are not needed yet, since the report's callbacks read them when it prints.
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormEditionGestionEnvoisEDI_TDFC::~TFormEditionGestionEnvoisEDI_TDFC() = default;

// Builds the layout once, in the constructor, while FDataSetGEN is still null and the captions are
// empty. What depends on the rows is therefore put in closures: OnNeedData steps through the rows,
// BeforePrint fills the header, and the column expressions read Courant().
void TFormEditionGestionEnvoisEDI_TDFC::CreerRapport() {
  TQuickRep& r = qr::NouveauRapport(FRapport, "QuickRepGestionEnvoisEDI", TQROrientation::poLandscape);
  // FCourant moves on only once a record has been counted, so the first call stays on row 0. With
  // three rows the calls settle on 0, 1 and 2, then 3 < 3 is false and the print ends. A null or
  // empty row set ends it at the first call.
  r.OnNeedData = [this](TQuickRep& Rapport, bool& Encore) {
    if (Rapport.RecordNumber() > 0) ++FCourant;
    Encore = FDataSetGEN && FCourant < FDataSetGEN->size();
  };
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  TQRLabel& titre = edi::LibelleEdition(entete, "QRLabelTitre", "Gestion des envois EDI", 0, 2, LargeurPaysage, taCentre, 12, fsGras);
  titre.Height = 6;
  TQRLabel& dossier = edi::LibelleEdition(entete, "QRLabelDossier", "", 0, 9, LargeurPaysage, taCentre, 9, fsGras);
  // The year and the two dates share one line, in boxes 60 wide starting at 0, 70 and 140. Their
  // captions stay empty until BeforePrint copies the form's fields.
  TQRLabel& millesime = edi::LibelleEdition(entete, "QRLabelMillesime", "", 0, 15, 60);
  TQRLabel& debut = edi::LibelleEdition(entete, "QRLabelDebut", "", 70, 15, 60);
  TQRLabel& fin = edi::LibelleEdition(entete, "QRLabelFin", "", 140, 15, 60);

  // Columns: title, left, width, text of the current row.
  struct TColonne {
    const char* Titre;
    double Largeur;
    std::function<std::string(const TEnvoiEDI&)> Texte;
    TAlignementTexte Alignement = taGauche;
  };
  // The order of this vector is the order across the page. The nine common columns take 202; the
  // accounting list then comes to 272 and the payroll one to 268, both within the 277 available.
  // Recount these sums when adding or widening a column.
  std::vector<TColonne> colonnes = {
      {"Code dossier", 18, [](const TEnvoiEDI& e) { return e.DOS_CODE; }},
      {"Raison sociale", 50, [](const TEnvoiEDI& e) { return e.DOS_RS; }},
      {"N° Origine", 30, [this](const TEnvoiEDI& e) { return FPaie && e.GET_TYPE_EDI == "S" ? e.GET_NUM_DECL : e.GET_NUM; }},
      {"Date géné.", 18, [](const TEnvoiEDI& e) { return e.GET_DATE != 0 ? DateToStr(e.GET_DATE) : std::string(); }},
      {"Heure", 10, [](const TEnvoiEDI& e) { return e.GET_HEURE_FORMATE; }},
      {"Type décl.", 30, [](const TEnvoiEDI& e) { return e.GET_TYPE_DECL_NOM; }},
      {"Envoi", 12, [](const TEnvoiEDI& e) { return e.GET_TYPE_ENVOI_NOM; }},
      {"Code col.", 14, [](const TEnvoiEDI& e) { return e.GET_COL_CODE; }},
      {"Dest.", 20, [](const TEnvoiEDI& e) { return e.GET_DEST; }}};
  // Payroll prints the period at the place where the accounting list marks the first sending.
  if (FPaie)
    colonnes.push_back({"Pér.", 14, [](const TEnvoiEDI& e) { return PeriodeEditionPaieEDI(e.TYPE_DECL, e.GET_ROF, e.GET_DADS); }});
  else
    colonnes.push_back({"1er", 8, [](const TEnvoiEDI& e) { return e.GET_PREM_ENVOI ? std::string("OK") : std::string(); }});
  colonnes.push_back({"ACS", 8, [](const TEnvoiEDI& e) { return MarqueNiveau(e.GET_NIVEAU_ACS, false); }});
  // In the accounting list, level "R" prints as R here. The ACS column above passes false, so the
  // same letter would leave it blank.
  colonnes.push_back({"ARS", 8, [this](const TEnvoiEDI& e) { return MarqueNiveau(e.GET_NIVEAU_ACC, !FPaie); }});
  if (!FPaie)
    colonnes.push_back({"Att.", 10, [](const TEnvoiEDI& e) {
                          // Three cases: a blank text prints nothing, a text holding the waiting
                          // marker prints "Attente", and whatever else is there counts as an
                          // attestation received. The blank test has to come first, or a filing
                          // without attestation would print "Reçue".
                          if (Trim(e.GET_ATTESTATION_OG).empty()) return std::string();
                          return e.GET_ATTESTATION_OG.find("#ATTENTE_ATTESTATION_OG") != std::string::npos
                                     ? std::string("Attente")
                                     : std::string("Reçue");
                        }});
  colonnes.push_back({"EDI", 12, [](const TEnvoiEDI& e) { return e.TYPE_DECL; }});
  // A zero amount is left blank here, whereas the window's grid formats it like the others.
  colonnes.push_back({"Mt. Télépaiement", 24, [](const TEnvoiEDI& e) {
                        return e.GET_MTT_TELEREGLER == Currency() ? std::string()
                                                                  : KELFormater::Nombre(e.GET_MTT_TELEREGLER, ktcMonnetaire);
                      },
                      taDroite});

  // The group breaks when DOS_CODE changes from one row to the next, so rows of one dossier must
  // be neighbours to share a group. The band holds nothing but the separating line.
  auto& separation = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupDossier");
  separation.Height = 1.5;
  // Courant() indexes the row set directly, so this expression relies on OnNeedData having
  // accepted row FCourant first.
  separation.Expression = [this] { return Courant().DOS_CODE; };
  auto& trait = separation.Ajouter<TQRShape>("QRShapeDossier");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Left = 0, trait.Top = 0.5, trait.Width = LargeurPaysage, trait.Height = 0.3;
  // No line before the first dossier.
  separation.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FCourant > 0; };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 4.5;
  // x is the running left edge shared by a heading in the page header and its value in the detail
  // band, which keeps the two aligned. One millimetre of each width is left as a gap: the first
  // column covers 0 to 17 and the second starts at 18.
  double x = 0;
  for (const TColonne& c : colonnes) {
    edi::LibelleEdition(entete, "QRLabelColonne", c.Titre, x, 24, c.Largeur - 1, c.Alignement, 7, fsGras);
    // The function is copied into the closure because colonnes is a local of this method and is
    // gone by the time the report prints.
    auto texte = c.Texte;
    edi::ExpressionEdition(detail, "QRExprColonne", [this, texte] { return texte(Courant()); }, x, 0.3, c.Largeur - 1)
        .Alignment = c.Alignement;
    x += c.Largeur;
  }
  // PiedEdition sets this pointer through its reference parameter. The closure below captures the
  // pointer by value, so it must be created after that call.
  TQRLabel* cabinet = nullptr;
  edi::PiedEdition(r, LargeurPaysage, cabinet);
  // Runs at the start of a print, so values given to the form after its construction are picked
  // up. The labels captured by reference are the objects placed in the report's bands, not locals
  // of this method.
  r.BeforePrint = [this, &titre, &dossier, &millesime, &debut, &fin, cabinet](TQuickRep& Rapport) {
    // Back to the first row, so that a second run of the same report, such as a print after a
    // preview, does not begin where the last one stopped.
    FCourant = 0;
    titre.Caption = FNomTitre;
    Rapport.ReportTitle = FNomTitre;
    millesime.Caption = FMillesime;
    debut.Caption = FDebut;
    fin.Caption = FFin;
    edi::RemplirCabinetDossier(*cabinet, nullptr);
    // The dossier line is secondary: if the directory or name cannot be obtained and an exception
    // comes up, the line is emptied and the list still prints.
    try {
      dossier.Caption = FPaie ? Format(" %s - %s ", CodeCabinetEnCours(), NomDossier())
                              : Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    } catch (const std::exception&) {
      dossier.Caption.clear();
    }
  };
}

// ---- The attestation -------------------------------------------------------------------------------------------

TFormEditionAttestationOG::TFormEditionAttestationOG(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAttestationOG");
  EnteteAuto = false;
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormEditionAttestationOG::~TFormEditionAttestationOG() = default;

// The empty list is caught here, before a preview is opened. The chosen code is not read yet: the
// detail band loads the attestation when it prints.
void TFormEditionAttestationOG::AfficherFeuille() {
  if (FListeAttestation.empty()) {
    AfficherMessage("Aucune attestation à éditer !", mtInformation, mbOKSeul);
    return;
  }
  PrevisualiserModal();
}

void TFormEditionAttestationOG::CreerRapport() {
  TQuickRep& r = qr::NouveauRapport(FRapport, "QuickRepAttestationOG", TQROrientation::poPortrait,
                                     "ATTESTATION D'ADHESION");
  auto& b = r.AjouterBande(TQRBandType::rbDetail, "QRBandAttestation");
  // One band holds the whole attestation. The lines placed below bring y to 200, which leaves 50
  // of the 250 for additions.
  b.Height = 250;
  // Looks a value up at print time and gives an empty string for a key the attestation does not
  // have. It uses find rather than the map's index operator, so a lookup adds no entry to
  // FValeurs.
  auto v = [this](const char* Cle) {
    const auto it = FValeurs.find(Cle);
    return it != FValeurs.end() ? it->second : std::string();
  };
  // The separator depends on the position, not on the content: a postcode, an empty town and a
  // country come out with two blanks between the postcode and the country.
  auto joindre = [v](std::initializer_list<const char*> Cles) {
    std::string t;
    bool premier = true;
    for (const char* c : Cles) {
      t += (premier ? "" : " ") + v(c);
      premier = false;
    }
    return t;
  };
  // y is the next free line. The helpers titre, ligne and suite place their text at y and then
  // move it by 8, 5 and 5, so the order of the calls below is the order on paper. They capture
  // locals by reference and are used only within this method; the value closures run later, so
  // they hold v or joindre by copy.
  double y = 2;
  auto titre = [&](const char* Texte, int Taille = 10) {
    edi::LibelleEdition(b, "QRLabelTitre", Texte, 0, y, LargeurPortrait, taGauche, Taille, fsGras).Height = 6;
    y += 8;
  };
  auto ligne = [&](const char* Libelle, std::function<std::string()> Valeur) {
    edi::LibelleEdition(b, "QRLabelRubrique", Libelle, 0, y, 60, taGauche, 9, fsGras);
    edi::ExpressionEdition(b, "QRExprValeur", std::move(Valeur), 62, y, LargeurPortrait - 62, 0, 9);
    y += 5;
  };
  // A continuation line: the value sits in the same column as in ligne, from 62 to the right edge,
  // without a label.
  auto suite = [&](std::function<std::string()> Valeur) {
    edi::ExpressionEdition(b, "QRExprValeur", std::move(Valeur), 62, y, LargeurPortrait - 62, 0, 9);
    y += 5;
  };
  edi::LibelleEdition(b, "QRLabelAttestation", "ATTESTATION D'ADHESION", 0, y, LargeurPortrait, taCentre, 14, fsGras).Height = 7;
  y += 12;
  titre("IDENTIFICATION DE L'ORGANISME AGREE");
  ligne("DENOMINATION ", [v] { return v("ATTOGARS"); });
  ligne("ADRESSE ", [v] { return v("ATTOGAADR1"); });
  suite([v] { return v("ATTOGAADR2"); });
  suite([v] { return v("ATTOGAADR3"); });
  suite([joindre] { return joindre({"ATTOGACP", "ATTOGAVILLE", "ATTOGAPAYS"}); });
  ligne("N° SIRET ", [v] { return v("ATTOGASIRET"); });
  ligne("N° AGREMENT ", [v] { return v("ATTOGANUMAGR"); });
  ligne("N° d'ordre de l'attestation ", [v] { return v("ATTNUMORDRE"); });
  y += 4;
  titre("IDENTIFICATION DE L'ADHERENT ");
  ligne("NOM ", [v] { return v("ATTDOSRS"); });
  ligne("PROFESSION ", [joindre] { return joindre({"ATTDOSPROF1", "ATTDOSPROF2", "ATTDOSPROF3", "ATTDOSPROF4"}); });
  ligne("LIEU D'EXERCICE ", [v] { return v("ATTDOSADR1"); });
  suite([v] { return v("ATTDOSADR2"); });
  suite([joindre] { return joindre({"ATTDOSADR3", "ATTDOSADR4"}); });
  suite([joindre] { return joindre({"ATTDOSCP", "ATTDOSVILLE", "ATTDOSPAYS"}); });
  ligne("N° SIRET ", [v] { return v("ATTDOSSIRET"); });
  ligne("Date d'adhésion ", [v] { return v("ATTDOSDATEADH"); });
  ligne("Date de fin d'adhésion ", [v] { return v("ATTDOSFINADH"); });
  ligne("Date de clôture de l'exercice ", [v] { return v("ATTDOSCLOTEX"); });
  for (const char* zone : {"1", "2"}) {
    y += 2;
    ligne("Zone de texte libre ", [v, zone] { return v(("ATTDOSTXT" + std::string(zone) + "L1").c_str()); });
    for (int l = 2; l <= 5; ++l) suite([v, zone, l] { return v(("ATTDOSTXT" + std::string(zone) + "L" + std::to_string(l)).c_str()); });
  }
  y += 4;
  titre("VISA DE L'EXPERT COMPTABLE ");
  ligne("- OBLIGATOIRE (OUI/NON) ", [v] { return v("ATTVISAOBLIG"); });
  ligne("- PORTE SUR LA DECLARATION (OUI/NON) ", [v] { return v("ATTVISADECLA"); });
  // Loads the attestation just before the band prints, and the expressions above then read
  // FValeurs.
  b.BeforePrint = [this](TQRCustomBand&, bool&) {
    // Emptied first, so that an empty list, a code that is not a number or a row that is not found
    // prints blank values instead of those of the previous attestation.
    FValeurs.clear();
    int32_t code = 0;
    if (FListeAttestation.empty() || !TryStrToInt(FListeAttestation.front(), code)) return;
    // The code has been through TryStrToInt, so what goes into the SQL text is an integer and not
    // the string of the list.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT GET_ATTESTATION_OG FROM GEN_EDI_TDFC WHERE GET_CODE = %d", code));
    if (!q->Eof()) FValeurs = LireAttestationOG(q->FieldByName("GET_ATTESTATION_OG").AsString());
  };
}

// ---- One filing ----------------------------------------------------------------------------------------------------

namespace {
// The band heights of the print's layout, given in screen pixels.
double PixelsEnMm(int Pixels) { return Pixels * 25.4 / 96; }
}  // namespace

TFormEditionSuiviGenEdi::TFormEditionSuiviGenEdi(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionSuiviGenEdi");
  setWindowTitle("Edition du suivi de la génération");
  EnteteAuto = false;
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormEditionSuiviGenEdi::~TFormEditionSuiviGenEdi() = default;

bool TFormEditionSuiviGenEdi::Charger(int32_t Code) {
  const bool paie = AppliEnCours().count(aPaie) > 0;
  // Starts from an empty filing so that a failed read leaves nothing of the one loaded before.
  // FEnvoi is assigned in place, which keeps valid the reference the report's closures hold on it.
  FEnvoi = TEnvoiEDI();
  return LireEnvoiEDI(paie ? "DB_C_PAIE" : "DB_C_COMPTA", Code, FEnvoi, paie);
}

void TFormEditionSuiviGenEdi::CreerRapport() {
  TQuickRep& r = qr::NouveauRapport(FRapport, "QuickRepSuiviGenEdi", TQROrientation::poPortrait);
  // A single record: the detail band prints once, for the filing held in FEnvoi.
  r.RecordCount = 1;
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  TQRLabel& titreRapport = edi::LibelleEdition(entete, "QRLabelTitreRapport", "", 0, 2, LargeurPortrait, taCentre, 12, fsGras);
  titreRapport.Height = 6;
  TQRLabel& dossier = edi::LibelleEdition(entete, "QRLabelDossier", "", 0, 9, LargeurPortrait, taCentre, 9, fsGras);
  edi::LibelleEdition(entete, "QRLabelTitre", "Suivi de la génération de la déclaration", 0, 15, LargeurPortrait, taCentre,
                      10, fsGras);
  edi::LibelleEdition(entete, "QRLabelColonne", "Informations de dépot de la déclaration", 0, 23, LargeurPortrait,
                      taGauche, 9, fsGras | fsSouligne);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  // A reference to the member, not a copy: the closures below capture it and so print whatever
  // Charger last put in FEnvoi, although the layout is built before any filing is loaded.
  const TEnvoiEDI& e = FEnvoi;
  double y = 1;
  // Unlike the attestation's helper, this one does not move y, so that two fields can share a
  // line, the first 80 wide and the second starting at 82. It returns the field so that
  // BeforePrint can switch it on or off.
  auto ligne = [&](const char* Nom, std::function<std::string()> Valeur, double Gauche = 0, double Largeur = LargeurPortrait) {
    return &edi::ExpressionEdition(detail, Nom, std::move(Valeur), Gauche, y, Largeur, 0, 9);
  };
  ligne("QRExprFichier", [&e] {
    return Format("Fichier %s généré le %s à %s", LibelleFamilleEDI(e.GET_TYPE_EDI, true),
                  e.GET_DATE != 0 ? DateToStr(e.GET_DATE) : std::string(), e.GET_HEURE_FORMATE);
  });
  y += 4.5;
  ligne("QRExprNumero", [&e] { return "Numéro identifiant de la déclaration " + e.GET_NUM; });
  y += 4.5;
  ligne("QRExprNomFichier", [&e] { return "Nom du fichier " + e.GET_FICHIER; });
  y += 4.5;
  ligne("QRExprCollaborateur", [&e] { return "Par le collaborateur " + e.GET_COL_CODE; }, 0, 80);
  ligne("QRExprDestination", [&e] { return "à destination de " + e.GET_DEST; }, 82, LargeurPortrait - 82);
  y += 4.5;
  ligne("QRExprTypeDecl", [&e] {
    return Format("Déclaration de type %s", LibelleTypeDeclarationEDI(e.GET_TYPE_EDI, e.GET_TYPE_DECL, e.GET_ROF, true));
  });
  y += 4.5;
  ligne("QRExprEchange", [&e] {
    // Only "T" reads as a test; any other value, the empty one included, is printed as a real
    // sending.
    return e.GET_TYPE_ENVOI == "T" ? Format("Echange pour %s", "Test") : Format("Echange %s", "Réel");
  }, 0, 80);
  ligne("QRExprPremier", [&e] { return e.GET_PREM_ENVOI ? std::string("(premier envoi)") : std::string(); }, 82, 60);
  y += 5.5;
  TQRCustomLabel* reception = ligne("QRExprReception", [&e] {
    return "Compte-rendu reçu le " + (e.GET_DATE_RECEPT_CR != 0 ? DateToStr(e.GET_DATE_RECEPT_CR) : std::string()) +
           " à " + e.GET_HEURE_RECEPT_CR_FORMATE;
  });
  y += 4.5;
  TQRCustomLabel* niveau = ligne("QRExprNiveau", [&e] { return NiveauAccNomEDI(e.GET_NIVEAU_ACC, true); });
  y += 4.5;
  // A blank attestation text would fall in the second case and read as transmitted. BeforePrint
  // therefore disables this line when the text is blank.
  TQRCustomLabel* attestation = ligne("QRExprAttestation", [&e] {
    return e.GET_ATTESTATION_OG.find("#ATTENTE_ATTESTATION_OG") != std::string::npos
               ? std::string("Attente de l'envoi de l'attestation par l'OGA")
               : std::string("L'attestation a été transmise par l'OGA");
  });
  detail.BeforePrint = [&e, &detail, reception, niveau, attestation](TQRCustomBand&, bool&) {
    // Without a report received, the band keeps the filing's lines only.
    const bool recu = e.GET_DATE_RECEPT_CR != 0;
    // 154 pixels make about 40.7 mm and 118 about 31.2 mm. The sending line sits at 23.5 and fits
    // the short band; the report lines start at 29, 33.5 and 38 and need the tall one.
    detail.Height = PixelsEnMm(recu ? 154 : 118);
    reception->Enabled = niveau->Enabled = recu;
    // Needs both a report received and a text that is not blank.
    attestation->Enabled = recu && !Trim(e.GET_ATTESTATION_OG).empty();
  };

  // The two reports, each titled, their texts wrapped to the page.
  TQRCustomBand* parent = &detail;
  // The bands are chained: the partner's is the child of the detail band and the recipient's the
  // child of the partner's, because parent moves on at the end of each turn. The two reports thus
  // follow one another under the filing.
  for (const bool partenaire : {true, false}) {
    auto& enfant = r.AjouterEnfant(*parent, partenaire ? "QRChildBandPartenaire" : "QRChildBandDestinataire");
    enfant.Height = 10;
    edi::LibelleEdition(enfant, "QRLabelRapport",
                        partenaire ? "Compte rendu du partenaire EDI " : "Compte-rendu du destinataire final ", 0, 1,
                        LargeurPortrait, taGauche, 9, fsGras);
    TQRExpr& texte = edi::ExpressionEdition(enfant, "QRExprRapport", [&e, partenaire] { return TexteRapportEnvoiEDI(e, partenaire); },
                                            0, 5.5, LargeurPortrait, 0, 9);
    // The height of 10 is only a starting point: the text wraps at the page width and stretches
    // with its length.
    texte.WordWrap = texte.AutoStretch = true;
    parent = &enfant;
  }

  TQRLabel* cabinet = nullptr;
  edi::PiedEdition(r, LargeurPortrait, cabinet);
  // Runs after Charger has filled FEnvoi, so the titles follow the filing loaded and not the
  // dossier that is open.
  r.BeforePrint = [this, &titreRapport, &dossier, cabinet](TQuickRep& Rapport) {
    edi::RemplirCabinetDossier(*cabinet, nullptr);
    bool trouve = false;
    const std::string nom = RaisonSocialeDossierEDI(FEnvoi.CAB_CODE, FEnvoi.DOS_CODE, trouve);
    // When the company name is not found, the dossier code takes its place in the title, and the
    // same text becomes the report's title.
    titreRapport.Caption = FEnvoi.CAB_CODE + " " + (trouve ? nom : FEnvoi.DOS_CODE);
    Rapport.ReportTitle = titreRapport.Caption;
    dossier.Caption = Format(" %s%s - %s", CodeCabinetEnCours(), FEnvoi.DOS_CODE, nom);
  };
}

}  // namespace kel
