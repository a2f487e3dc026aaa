// The table print laid out as a banded report (see U_EditionTableau.h).
#include "reports/U_EditionTableau.h"

#include <algorithm>

#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {

// The date or time label emptied when the setting hides the edition date.
TQRSysData& DateEdition(TQRSysData& Donnee) {
  // The setting is asked at print time, not while the report is laid out, so a change made after
  // CreerEditionTableau still counts. The first pair of parentheses fetches the stored function,
  // the second calls it.
  Donnee.OnPrint = [](TQRCustomLabel&, std::string& Valeur) {
    if (!DateEditionTableauAffichee()()) Valeur.clear();
  };
  return Donnee;
}

}  // namespace

// Returns a reference to one function shared by the whole program: assigning to it replaces the
// test for every table print, including reports already built. It must hold a callable target,
// since calling an empty std::function throws.
std::function<bool()>& DateEditionTableauAffichee() {
  static std::function<bool()> affichee = [] { return DateEditionAffichee(); };
  return affichee;
}

// Builds bands whose expressions and BeforePrint handlers pick their content from the current
// record at print time. They share ownership of the edition and of the row list, and hold the
// report by reference, which stays valid because the report lives on the heap while its unique_ptr
// moves.
std::unique_ptr<TQuickRep> CreerEditionTableau(TEditionTableau Edition) {
  auto rapport = std::make_unique<TQuickRep>();
  TQuickRep& r = *rapport;
  r.Name = "QuickRepTableau";
  r.ReportTitle = Edition.TitreRapport.empty() ? Edition.Titre : Edition.TitreRapport;
  if (Edition.Paysage) r.Page.Orientation = TQROrientation::poLandscape;
  const double largeurPage = Edition.Paysage ? 277 : 190;
  // Edition is moved from here, so what follows must read e; the title, the orientation and the
  // page width are taken before.
  const auto e = std::make_shared<const TEditionTableau>(std::move(Edition));
  // The rows in print order: 0 a row, 1 the totals, 2 a note.
  auto rangees = std::make_shared<std::vector<std::pair<int, std::vector<std::string>>>>();
  // Rows come first so that a position in rangees is also an index of Lignes, which LigneMarquee,
  // LignesEtendues and the row groups rely on. Three rows, totals and two notes give six records:
  // positions 0 to 2, then 3, then 4 and 5.
  for (const auto& l : e->Lignes) rangees->emplace_back(0, l);
  if (!e->Totaux.empty()) rangees->emplace_back(1, e->Totaux);
  for (const std::string& n : e->Notes) rangees->emplace_back(2, std::vector<std::string>{n});
  r.RecordCount = static_cast<int>(rangees->size());
  std::vector<double> gauches;
  double x = 0;
  // Collects the left edge of each column, x ending as the total width: widths 20, 30 and 25 give
  // 0, 20, 50 and x = 75.
  for (const auto& c : e->Colonnes) {
    gauches.push_back(x);
    x += c.Largeur;
  }

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "BandEntete");
  // With the firm or the dossier named, the three frames of the report-edition base come first: the firm on
  // the left, the dossier in the middle, the edition date and time on the right (at 160 mm and more, where
  // the base looks for the right frame); the title and the header lines follow under them.
  const bool cadres = !e->Cabinet.empty() || !e->Dossier.empty();
  const double haut = cadres ? 10.5 : 0;
  if (cadres) {
    // In portrait the date frame starts at 190 - 30 = 160 and the dossier frame is 160 - 82 = 78
    // wide from 80.7, so it ends at 158.7, 1.3 mm before the date.
    const double gaucheDroite = largeurPage - 30;
    const struct {
      const char* Cadre;
      const char* Libelle;
      double Gauche, Largeur;
      const std::string* Texte;
    } cadresEntete[] = {{"QRShapeCabinet", "QRLabelNomCabinet", 0, 79.5, &e->Cabinet},
                        {"QRShapeDossier", "QRLabelNomDossier", 80.7, gaucheDroite - 82, &e->Dossier}};
    for (const auto& c : cadresEntete) {
      auto& cadre = entete.Ajouter<TQRShape>(c.Cadre);
      cadre.Left = c.Gauche;
      cadre.Width = c.Largeur;
      cadre.Height = 8.7;
      auto& libelle = entete.Ajouter<TQRLabel>(c.Libelle);
      libelle.Caption = *c.Texte;
      libelle.Left = c.Gauche + 1.3;
      libelle.Top = 2;
      libelle.Width = c.Largeur - 1.3;
      libelle.Height = 4.5;
      libelle.Font.Taille = 9;
      libelle.Font.Style = fsGras;
    }
    auto& droite = entete.Ajouter<TQRShape>("QRShapeDate");
    droite.Left = gaucheDroite;
    droite.Width = 30;
    droite.Height = 8.7;
    const struct {
      const char* Nom;
      TQRSysDataType Donnee;
      double Haut;
    } dates[] = {{"QRSysDataDate", TQRSysDataType::qrsDate, 0.6}, {"QRSysDataHeure", TQRSysDataType::qrsTime, 4.4}};
    for (const auto& d : dates)
      DateEdition(qr::DonneeSysteme(entete, d.Nom, d.Donnee, gaucheDroite + 1, d.Haut, 28, taCentre));
  }
  entete.Height = haut + 8 + 5.0 * static_cast<double>(e->EnTetes.size());
  qr::Libelle(entete, "LabelTitre", e->Titre, 0, haut, largeurPage, taCentre, 12, fsGras).Height = 7;
  for (size_t i = 0; i < e->EnTetes.size(); ++i)
    qr::Libelle(entete, Format("LabelEnTete%d", static_cast<int>(i)).c_str(), e->EnTetes[i], 0,
                haut + 8 + 5.0 * static_cast<double>(i), largeurPage, taGauche, 9)
        .Height = 4.5;

  auto& colonnes = r.AjouterBande(TQRBandType::rbColumnHeader, "BandColonnes");
  const double hautGroupes = e->Groupes.empty() ? 0 : 5;
  colonnes.Height = hautGroupes + 6;
  for (size_t g = 0; g < e->Groupes.size(); ++g) {
    const auto& groupe = e->Groupes[g];
    // A group that starts past the last column is dropped before gauches is indexed, and one that
    // runs past it is cut there. With widths 20, 30 and 25, Premiere 1 and Nombre 5 give fin = 3
    // and a title 75 - 20 = 55 mm wide.
    if (groupe.Premiere >= e->Colonnes.size()) continue;
    const size_t fin = std::min(groupe.Premiere + groupe.Nombre, e->Colonnes.size());
    const double gauche = gauches[groupe.Premiere];
    qr::Libelle(colonnes, Format("LabelGroupe%d", static_cast<int>(g)).c_str(), groupe.Titre, gauche, 0,
                (fin < gauches.size() ? gauches[fin] : x) - gauche, taCentre, 8, fsGras);
  }
  for (size_t c = 0; c < e->Colonnes.size(); ++c) {
    qr::Libelle(colonnes, Format("LabelColonne%d", static_cast<int>(c)).c_str(), e->Colonnes[c].Titre, gauches[c],
                hautGroupes, e->Colonnes[c].Largeur - 1, e->Colonnes[c].Montant ? taDroite : taGauche, 8, fsGras)
        .Height = 4.5;
  }
  auto& traitColonnes = colonnes.Ajouter<TQRShape>("TraitColonnes");
  traitColonnes.Shape = TQRShapeType::qrsHorLine;
  traitColonnes.Top = hautGroupes + 5.5;
  traitColonnes.Width = x;
  traitColonnes.Height = 0.3;

  auto courante = [rangees, &r]() -> const std::pair<int, std::vector<std::string>>* {
    // Records count from 1. At record 0 the subtraction wraps to a huge size_t, so the bound check
    // yields null there as it does past the end.
    const size_t i = static_cast<size_t>(r.RecordNumber() - 1);
    return i < rangees->size() ? &(*rangees)[i] : nullptr;
  };
  if (!e->GroupesLignes.empty()) {
    // The group of the current row: the last that begins at or before it (the totals and notes stay in the
    // last one); -1 before the first.
    auto groupe = [e, &r]() -> int {
      const size_t i = static_cast<size_t>(r.RecordNumber() - 1);
      int g = -1;
      // The scan stops at the first group that begins later, hence the need for increasing order.
      // With groups at 2 and 5, row 0 gives -1, row 3 gives 0 and row 7 gives 1.
      for (size_t k = 0; k < e->GroupesLignes.size() && e->GroupesLignes[k].Premiere <= i; ++k) g = static_cast<int>(k);
      return g;
    };
    auto& entete = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "GroupeLignes");
    entete.Height = 7;
    // The group's number, not its heading, is the break value, so two neighbouring groups with the
    // same heading stay separate.
    entete.Expression = [groupe] { return std::to_string(groupe()); };
    const bool suite = !e->SuiteGroupe.empty();
    entete.ReprintOnNewPage = suite;
    const bool nouvellePage = !suite || e->SuiteGroupeNouvellePage;
    entete.BeforePrint = [groupe, nouvellePage](TQRCustomBand& Bande, bool& Imprimer) {
      const int g = groupe();
      Imprimer = g >= 0;
      // Group 0 forces no page, so it can follow the ungrouped rows on theirs.
      Bande.ForceNewPage = g > 0 && nouvellePage;
    };
    const TQRGroup* bandeEntete = &entete;
    for (size_t c = 0; c < std::max<size_t>(e->Colonnes.size(), 1); ++c) {
      auto& l = entete.Ajouter<TQRExpr>(Format("EnTeteGroupe%d", static_cast<int>(c)));
      l.Left = c < gauches.size() ? gauches[c] : 0;
      l.Top = 2;
      l.Width = c < e->Colonnes.size() ? e->Colonnes[c].Largeur - 1 : largeurPage;
      l.Height = 4.5;
      l.Font.Taille = 9;
      l.Font.Style = fsGras;
      l.Alignment = c < e->Colonnes.size() && e->Colonnes[c].Montant ? taDroite : taGauche;
      l.Expression = [e, groupe, c, bandeEntete] {
        const int g = groupe();
        if (g < 0) return std::string();
        const auto& cellules = e->GroupesLignes[static_cast<size_t>(g)].EnTete;
        const std::string texte = c < cellules.size() ? cellules[c] : std::string();
        return c == e->ColonneSuiteGroupe && bandeEntete->Reimpression() ? texte + " " + e->SuiteGroupe : texte;
      };
    }
  }

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "BandDetail");
  detail.Height = 5;
  auto& trait = detail.Ajouter<TQRShape>("TraitTotaux");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Width = x;
  trait.Height = 0.3;
  std::vector<TQRExpr*> cellules;
  // At least one cell even without columns, because notes print in cell 0.
  for (size_t c = 0; c < std::max<size_t>(e->Colonnes.size(), 1); ++c) {
    auto& l = detail.Ajouter<TQRExpr>(Format("Colonne%d", static_cast<int>(c)));
    l.Top = 0.5;
    l.Height = 4;
    l.Font.Taille = 8;
    l.Expression = [courante, c] {
      const auto* rangee = courante();
      return rangee && c < rangee->second.size() ? rangee->second[c] : std::string();
    };
    cellules.push_back(&l);
  }
  // One detail band serves rows, totals and notes, so the layout is set again for each record;
  // otherwise an extended row would leave its width, wrapping and alignment on the next one. The
  // captured cell pointers and trait refer to objects of the band, not to locals of this function.
  detail.BeforePrint = [e, rangees, courante, cellules, gauches, largeurPage, &trait](TQRCustomBand&, bool&) {
    const auto* rangee = courante();
    if (rangee == nullptr) return;
    const bool marquee = rangee->first == 0 && rangee - rangees->data() == e->LigneMarquee;
    trait.Enabled = rangee->first == 1 || marquee;
    trait.PenColor = marquee ? clGreen : clBlack;
    trait.PenWidth = marquee ? 2 : 1;
    const size_t numero = static_cast<size_t>(rangee - rangees->data());
    const bool etendue = rangee->first == 0 && std::find(e->LignesEtendues.begin(), e->LignesEtendues.end(), numero) != e->LignesEtendues.end();
    const auto remplie = [rangee](size_t C) { return C < rangee->second.size() && !rangee->second[C].empty(); };
    for (size_t c = 0; c < cellules.size(); ++c) {
      TQRExpr& l = *cellules[c];
      const bool note = rangee->first == 2;
      l.Enabled = etendue ? remplie(c) : !note || c == 0;
      l.Left = note ? 0 : gauches[c];
      l.Top = note ? 2 : 0.5;
      l.Width = note ? largeurPage : e->Colonnes[c].Largeur - 1;
      if (etendue) {
        // The cell stretches to the next filled one. With widths 20, 30 and 25 and only columns 0
        // and 2 filled, cell 0 gets 50 - 0 - 1 = 49 mm and cell 2, the last, 75 - 50 - 1 = 24.
        size_t suivante = c + 1;
        while (suivante < cellules.size() && !remplie(suivante)) ++suivante;
        l.Width = (suivante < cellules.size() ? gauches[suivante] : gauches.back() + e->Colonnes.back().Largeur) - gauches[c] - 1;
      }
      l.WordWrap = l.AutoStretch = note || etendue;
      l.Alignment = !note && !etendue && e->Colonnes[c].Montant ? taDroite : taGauche;
      l.Font.Style = rangee->first == 1 ? fsGras : 0;
    }
  };

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "BandPied");
  pied.Height = 6;
  if (!e->Pied.empty()) {
    auto& texte = pied.Ajouter<TQRLabel>("LabelPied");
    texte.Caption = e->Pied;
    texte.Top = 1;
    // Stops short of what follows: in portrait the text is 98 mm wide, the date starts at 100, the
    // time at 122 and the page number at 150.
    texte.Width = largeurPage - (e->PiedDateHeure ? 92 : 40);
    texte.Height = 4;
    texte.Font.Taille = 8;
  }
  if (e->PiedDateHeure) {
    DateEdition(qr::DonneeSysteme(pied, "QRSysDataDate", TQRSysDataType::qrsDate, largeurPage - 90, 1, 22, taGauche));
    DateEdition(qr::DonneeSysteme(pied, "QRSysDataHeure", TQRSysDataType::qrsTime, largeurPage - 68, 1, 26, taGauche))
        .Text = "- ";
  }
  AjouterNumeroPage(pied, largeurPage);
  return rapport;
}

TQRSysData& AjouterNumeroPage(TQRCustomBand& Bande, double Droite) {
  auto& page = Bande.Ajouter<TQRSysData>("SysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber;
  page.Text = "Page - ";
  page.Left = Droite - 40;
  page.Top = 1;
  page.Width = 40;
  page.Height = 4;
  page.Font.Taille = 8;
  page.Alignment = taDroite;
  return page;
}

}  // namespace kel
