/*
 * Prints one framed block per partner, grouped under a heading for natural or legal persons. The
 * constructor lays out the bands once, with texts that read the current block through Bloc when
 * they are printed. AfficherFeuille loads the blocks and then opens the preview, which walks
 * through them with the FLigne counter of the base form. The frame is resized before each block,
 * because some lines exist only for some partners.
 */
#include "yearend/partners/qt/F_EditionAssocieListe.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"

namespace kel {

namespace {
constexpr double LargeurListe = 190;
}  // namespace

// Before the first row FLigne is -1 and an empty block is returned, so the texts need no test of
// their own. After the last row the index is held on the last block: with 3 blocks, FLigne ends at
// 3 and index 2 is used.
const TBlocEditionAssocie& TFormEditionAssocieListe::Bloc() const {
  static const TBlocEditionAssocie vide;
  if (FBlocs.empty() || FLigne < 0) return vide;
  return FBlocs[static_cast<size_t>(std::min<int>(FLigne, static_cast<int>(FBlocs.size()) - 1))];
}

TFormEditionAssocieListe::TFormEditionAssocieListe(QWidget* Parent) : TFormEditionAssocieBase(Parent) {
  setObjectName("FormEditionAssocieListe");
  FRapport.Name = "QuickRepAssocieListe";
  FRapport.ReportTitle = "Liste des associés";
  FRapport.PrintIfEmpty = false;
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 26;
  qr::Libelle(entete, "QRLabelTitre", "Liste des associés", 0, 0, LargeurListe, taCentre, 12, fsGras).Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 7, LargeurListe, taCentre);
  qr::Expression(entete, "QRLabelVariante", [this] { return VarianteEditionAssocieListe(FAssSansPart); }, 0, 12, LargeurListe, taCentre);
  qr::Expression(entete, "QRLabelDossier", [] { return LigneDossier(); }, 0, 18, LargeurListe);

  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupMorale");
  groupe.Height = 7;
  groupe.ReprintOnNewPage = true;
  // The heading depends on a change of this value, so blocks of the same kind must follow each
  // other in FBlocs; mixed kinds would repeat the headings.
  groupe.Expression = [this] { return Bloc().Morale ? std::string("1") : std::string("0"); };
  qr::Expression(groupe, "QRLabelPersonne", [this] { return std::string(Bloc().Morale ? "Personne morale" : "Personne physique"); }, 0, 1,
                 LargeurListe, taGauche, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 36;
  auto& cadre = detail.Ajouter<TQRShape>("QRShapeCadre");
  cadre.Left = 0, cadre.Top = 0, cadre.Width = LargeurListe, cadre.Height = 35;
  const auto texte = [&detail](const char* Nom, std::function<std::string()> Valeur, double X, double Y, double L) -> TQRExpr& {
    return qr::Expression(detail, Nom, std::move(Valeur), X, Y, L);
  };
  const auto physique = [this] { return !Bloc().Morale; };
  texte("QRLabelNom", [this] { return Bloc().LigneNom; }, 2, 1, 130).Font.Style = fsGras;
  texte("QRLabelSiret", [this] { return Bloc().Morale ? "Siret " + Bloc().Siret : std::string(); }, 135, 1, 53);
  // Four address lines at most, 4.5 mm apart; a shorter address leaves the last ones blank.
  for (size_t i = 0; i < 4; ++i)
    texte(("QRLabelAdresse" + std::to_string(i + 1)).c_str(),
          [this, i] { return i < Bloc().Adresse.size() ? Bloc().Adresse[i] : std::string(); }, 2, 6 + 4.5 * static_cast<double>(i), 90);
  // The birth and tax details of a natural person, each label only beside a value.
  texte("QRLabelNomJF", [this, physique] { return physique() && !Bloc().NomNaissance.empty() ? "Nom de naissance " + Bloc().NomNaissance : std::string(); },
        95, 6, 93);
  texte("QRLabelNaissance", [this, physique] {
    return physique() ? "Naissance Date " + Bloc().DateNaissance + " Dep. " + Bloc().DepNaissance + " Lieu " + Bloc().CommuneNaissance
                      : std::string();
  }, 95, 10.5, 93);
  texte("QRLabelPaysN", [this, physique] { return physique() && !Bloc().PaysNaissance.empty() ? "Pays " + Bloc().PaysNaissance : std::string(); },
        95, 15, 93);
  // The birth country's line pushes the tax number, the contact details and the shares one line down.
  const auto decalage = [this, physique] { return physique() && !Bloc().PaysNaissance.empty() ? 4.5 : 0.0; };
  // Shares its position with the birth country, so it has to move down whenever that line is
  // present.
  TQRExpr& spi = texte("QRLabelSpi", [this, physique] { return physique() && !Bloc().Spi.empty() ? "NIF/SPI " + Bloc().Spi : std::string(); },
                       95, 15, 93);
  TQRExpr& prof = texte("QRLabelProf", [this] { return Bloc().Profession.empty() ? std::string() : "Profession " + Bloc().Profession; }, 95, 19.5, 93);
  TQRExpr& divers = texte("QRLabelDivers", [this] {
    return "Divers Email " + Bloc().Mail + " Tel " + Bloc().Tel + " Fax " + Bloc().Fax;
  }, 2, 25, 130);
  TQRExpr& parts = texte("QRLabelParts", [this] { return "Nombre de parts " + Montant(Bloc().NbPart); }, 135, 25, 53);
  // Runs before each block and sets all positions afresh, since the same controls serve every
  // partner. Without profession or birth country, the contact line is at 25, the frame is 30.5
  // high and the band 31.5. A profession alone gives 29.5, 35 and 36. A birth country adds d = 4.5
  // and also selects the lower base, giving 34, 39.5 and 40.5. The band keeps 1 mm below the frame
  // to separate the blocks.
  detail.BeforePrint = [&, decalage](TQRCustomBand&, bool&) {
    const double d = decalage();
    spi.Top = 15 + d;
    prof.Top = 19.5 + d;
    const bool plus = !Bloc().Profession.empty() || d > 0;
    divers.Top = parts.Top = (plus ? 29.5 : 25) + d;
    cadre.Height = divers.Top + 5.5;
    detail.Height = cadre.Height + 1;
  };
  PiedDePage(LargeurListe);
  BrancherLignes([this] { return FBlocs.size(); });
  DefinirQuickRep(FRapport);
}

bool TFormEditionAssocieListe::AfficherFeuille(bool AssSansPart) {
  // Kept for the heading, whose variant text is read at print time; it must match the choice used
  // to load the blocks.
  FAssSansPart = AssSansPart;
  FBlocs = LireEditionAssocieListe(AssSansPart);
  return Montrer(!FBlocs.empty(), MsgAucunAssocieAEditer);
}

}  // namespace kel
