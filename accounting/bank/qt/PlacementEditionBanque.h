// The bank statement prints lay their columns out in millimetres, 5 mm high: one placing of a label and of a
// detail expression serves them all, and the list prints share their title, column titles and page footer.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"

namespace kel::banque {

inline TQRLabel& LibelleBanque(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                               double Largeur, TAlignementTexte Alignement = taGauche) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Alignment = Alignement;
  return l;
}

inline void ExpressionBanque(TQRCustomBand& Bande, const char* Nom, double Gauche, double Largeur, TAlignementTexte Alignement,
                             std::function<std::string()> Expression) {
  auto& e = Bande.Ajouter<TQRExpr>(Nom);
  e.Expression = std::move(Expression);
  e.Left = Gauche, e.Width = Largeur, e.Height = 5;
  e.Alignment = Alignement;
}

// A column title of a list print: the label's name, its text, left edge, width and alignment.
struct TColonneBanque {
  const char* Nom;
  const char* Texte;
  double Gauche, Largeur;
  TAlignementTexte Alignement;
};

// A list print's title, centred in 14-point bold over 150 mm at the top of its header band.
inline TQRLabel& TitreBanque(TQRCustomBand& Entete, const std::string& Texte) {
  auto& t = LibelleBanque(Entete, "QRLabelTitre", Texte, 20, 2, 150, taCentre);
  t.Font.Taille = 14;
  t.Font.Style = fsGras;
  return t;
}

// The column titles, in bold, at Haut in the header band.
inline void ColonnesBanque(TQRCustomBand& Entete, double Haut, const std::vector<TColonneBanque>& Colonnes) {
  for (const TColonneBanque& c : Colonnes)
    LibelleBanque(Entete, c.Nom, c.Texte, c.Gauche, Haut, c.Largeur, c.Alignement).Font.Style = fsGras;
}

// The page header of a list print: the report's title, the dossier's line (returned, filled by PiedBanque) at
// HautDossier and the column titles at HautColonnes.
inline TQRLabel& EnteteBanque(TQuickRep& Rapport, double Hauteur, double HautDossier, double HautColonnes,
                              const std::vector<TColonneBanque>& Colonnes) {
  auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = Hauteur;
  TitreBanque(entete, Rapport.ReportTitle);
  TQRLabel& dossier = LibelleBanque(entete, "QRLabelDossier", "", 0, HautDossier, 190);
  ColonnesBanque(entete, HautColonnes, Colonnes);
  return dossier;
}

// The group band of one bank account (bank, branch and account number of the rows' columns TMP_BQ_ETAB,
// TMP_BQ_GUICHET, TMP_BQ_COMPTE read by Champ), with the account's line in bold at its top into Compte.
inline TQRGroup& GroupeCompteBanque(TQuickRep& Rapport, double Hauteur, std::function<std::string(const char*)> Champ,
                                    TQRLabel*& Compte) {
  auto& groupe = Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupReleve");
  groupe.Height = Hauteur;
  groupe.Expression = [Champ = std::move(Champ)] { return Champ("TMP_BQ_ETAB") + Champ("TMP_BQ_GUICHET") + Champ("TMP_BQ_COMPTE"); };
  Compte = &LibelleBanque(groupe, "QRLabelCompte", "", 2, 1, 186);
  Compte->Font.Style = fsGras;
  return groupe;
}

// The page footer with the firm's name; before each print, Avant (the print's own reset, if any), then the
// firm's name and the dossier's line (" directory - name") into Dossier.
inline void PiedBanque(TQuickRep& Rapport, TQRLabel& Dossier, std::function<void()> Avant = {}) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  TQRLabel& cabinet = LibelleBanque(pied, "QRLabelCabinet", "", 0, 2, 80);
  Rapport.BeforePrint = [&cabinet, &Dossier, Avant = std::move(Avant)](TQuickRep&) {
    if (Avant) Avant();
    cabinet.Caption = RaisonSocialeCabinet();
    Dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  };
}

}  // namespace kel::banque
