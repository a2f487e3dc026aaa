// The reciprocal accounts on two SQLite dossiers: the parallel dossier's opening and its refusals, the firms,
// dossiers and accounts offered by the collaborator's rights, the period balance by where the parallel exercise
// starts, the differences, the loading and writing back of the stored lines (with a failure that leaves them as
// they were), and the clean-up at the opening.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/log/EGestion.h"
#include "yearend/reciprocal/Comparaisons.h"
#include "yearend/reciprocal/DossierParallele.h"
#include "yearend/reciprocal/tests/DossiersParallelesTest.h"

namespace kel {
namespace {

std::string Erreur(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<aucune erreur>";
}

class Comparaisons : public TDossiersParallelesTest {
protected:
  Comparaisons() {
    Compte("D1", "41100000", "Client D2");
    Compte("D1", "40100000", "Fournisseur D2");
    Compte("D2", "40100000", "Fournisseur D1", "F");
    Compte("D2", "41100000", "Client D1", "C");
    Compte("D2", "60100000", "Achats");
    Compte("D2", "40000000", "Collectif", "F", true);
    Compte("D2", "46700000", "");
  }
};

TEST_F(Comparaisons, OuvertureDuDossierParallele) {
  TDossierParallele p;
  p.Ouvrir("D2", "1");
  EXPECT_TRUE(p.EstOuvert());
  EXPECT_TRUE(p.NotesAJour());
  EXPECT_EQ(p.DebutExercice("D2"), EncodeDate(2024, 1, 1));
  EXPECT_EQ(IntituleCompte(AliasCompteReciproque, "41100000"), "Client D1");
  EXPECT_EQ(IntituleCompte(AliasCompteReciproque, "46700000"), "Compte n° 46700000");
  EXPECT_EQ(IntituleCompte(AliasCompteReciproque, "40000000"), "");  // collective
  EXPECT_EQ(IntituleCompte("DB_D_COMPTA", "41100000"), "Client D2");
  // The open dossier stays open beside it.
  EXPECT_EQ(CodeDossierEnCours(), "D1");

  // A dossier protected by a password nobody can type here, and one whose database was removed: refused, and the
  // alias bound to nothing any more.
  Sql("UPDATE DOSSIER SET DOS_MDP = \"#1B3E\" WHERE DOS_CODE = \"D2\"", "DB_C_COMMUN");
  EXPECT_EQ(Erreur([&] { p.Ouvrir("D2", "1"); }), Format("Erreur de connexion à la base %s !", EmplacementDossierParallele("1", "D2").c_str()));
  EXPECT_FALSE(p.EstOuvert());
  AjouterDossier("D3", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  std::filesystem::remove(FichierCompta("D3"));
  EXPECT_NE(Erreur([&] { p.Ouvrir("D3", "1"); }), "<aucune erreur>");
  EXPECT_FALSE(p.EstOuvert());
  EXPECT_EQ(RefusDossierChoisi("1", "D3"), "Le dossier sélectionné n'est pas ou plus présent !");
  EXPECT_EQ(RefusDossierChoisi("1", "D2"), "");
}

TEST_F(Comparaisons, CabinetsDossiersEtComptesSelonLesDroits) {
  for (const char* s : {"INSERT INTO CABINET (CAB_CODE, CAB_RS) VALUES (\"2\", \"Deux\")", "INSERT INTO CABINET (CAB_CODE, CAB_RS) VALUES (\"3\", \"Trois\")",
                        "INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"PAUL\")",
                        "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"\", \"LIMITE\")",
                        "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"2\", \"\", \"RIEN\")",
                        "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"D4\", \"RIEN\")",
                        "INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"D5\", \"TOUT\")",
                        "INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (\"LIMITE\", \"TOUV\")",
                        "INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (\"TOUT\", \"TOUV\")",
                        "INSERT INTO SECURITE_FONCTION (SECU_CODE, FONC_CODE) VALUES (\"TOUT\", \"CPCC\")"})
    Sql(s, "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  DataModuleBDDCommun().SetNbCollaborateurs(1);

  // Firm "2" has the profile RIEN, firm "3" no row: only the open firm is offered.
  EXPECT_EQ(CabinetsParallelesOfferts("PAUL"), std::vector<std::string>{"1"});

  // D3 left the firm before the revision date, D4 is refused to PAUL, D6 has no accounting, D7 is locked.
  AjouterDossier("D3", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false);
  Sql("UPDATE DOSSIER SET DOS_DAT_SORTIE = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 30)) + " WHERE DOS_CODE = \"D3\"", "DB_C_COMMUN");
  AjouterDossier("D4", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false);
  AjouterDossier("D5", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false);
  AjouterDossier("D6", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false);
  Sql("UPDATE DOSSIER SET DOS_APPLI = \"P\" WHERE DOS_CODE = \"D6\"", "DB_C_COMMUN");
  AjouterDossier("D7", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false);
  Sql("UPDATE DOSSIER SET DOS_BLOQUE = 2 WHERE DOS_CODE = \"D7\"", "DB_C_COMMUN");
  const auto codes = [](const std::vector<TDossierOffert>& d) {
    std::vector<std::string> r;
    for (const TDossierOffert& o : d) r.push_back(o.Code);
    return r;
  };
  EXPECT_EQ(codes(DossiersParallelesOfferts("PAUL", "", false, "")), (std::vector<std::string>{"D2", "D5"}));
  EXPECT_EQ(codes(DossiersParallelesOfferts("PAUL", "1", true, "")), (std::vector<std::string>{"D2", "D3", "D5", "D7"}));
  EXPECT_EQ(codes(DossiersParallelesOfferts("PAUL", "1", true, "soeur d3")), std::vector<std::string>{"D3"});
  EXPECT_EQ(DossiersParallelesOfferts("PAUL", "1", false, "").front().RSDOS, "Soeur D2");

  // Without "CPCC" on D2 only customer and supplier accounts; with it on D5, the whole chart.
  EXPECT_EQ(FiltreComptesParalleles("PAUL", "D2", "1"), "CPT_COL = FAUX AND ((CPT_CATEG = 'C') OR (CPT_CATEG = 'F'))");
  EXPECT_EQ(FiltreComptesParalleles("PAUL", "D5", "1"), "CPT_COL = FAUX");
  EXPECT_TRUE(DroitDossierParallele("PAUL", "D2", "1"));
  EXPECT_FALSE(DroitDossierParallele("PAUL", "D4", "1"));
  DataModuleBDDCommun().SetNbCollaborateurs(0);
}

// The parallel balance by where D2's exercise starts, D1's running from 01/01/2024 to 31/12/2024.
TEST_F(Comparaisons, SoldeSelonLeDebutDuDossierParallele) {
  Archive(2024, 3, 10, "60100000", 100, 0);
  Archive(2024, 3, 10, "41100000", 0, 300);
  Archive(2023, 12, 31, "60100000", 5000, 0);  // before the period
  Ligne("D2", "OD", 2024, 9, 1, "60100000", 30, 0);
  Ligne("D2", "AN", 2024, 7, 1, "41100000", 0, 300);
  Ligne("D2", "OD", 2024, 9, 1, "41100000", 0, 20);
  Ligne("D2", "OD", 2025, 1, 5, "41100000", 0, 9999);  // after the closing date
  struct TCas {
    TDateTime Debut;
    const char* Compte;
    double Attendu;
  };
  const TCas cas[] = {
      {EncodeDate(2025, 1, 1), "60100000", 100},   // after the closing date: the archive only
      {EncodeDate(2025, 1, 1), "41100000", -300},
      {EncodeDate(2024, 7, 1), "60100000", 130},   // between, class 6: both sums
      {EncodeDate(2024, 7, 1), "41100000", -320},  // between, carry-forward from that start: current lines only
      {EncodeDate(2024, 1, 1), "60100000", 30},    // same start: current lines only
      {EncodeDate(2023, 7, 1), "41100000", -320},
  };
  for (const TCas& c : cas) {
    DebutExerciceD2(c.Debut);
    TComparaisonComptes comp;
    comp.Parallele().Ouvrir("D2", "1");
    EXPECT_EQ(comp.SoldePeriodeCompte(AliasCompteReciproque, c.Compte), Mt(c.Attendu)) << c.Compte << " " << DateToStr(c.Debut);
  }
  // A class 4 account without carry-forward in the between case adds the archive.
  Archive(2024, 2, 1, "40100000", 0, 70);
  Ligne("D2", "OD", 2024, 8, 1, "40100000", 0, 5);
  DebutExerciceD2(EncodeDate(2024, 7, 1));
  TComparaisonComptes comp;
  comp.Parallele().Ouvrir("D2", "1");
  EXPECT_EQ(comp.SoldePeriodeCompte(AliasCompteReciproque, "40100000"), Mt(-75));
}

TEST_F(Comparaisons, LignesEcartsEtReecriture) {
  Ligne("D1", "OD", 2024, 5, 1, "41100000", 1000, 0);
  Ligne("D1", "OD", 2024, 6, 1, "40100000", 0, 50);
  Ligne("D2", "OD", 2024, 5, 2, "40100000", 0, 600);
  Ligne("D2", "OD", 2024, 5, 2, "41100000", 0, 400);
  Ligne("D1", "OD", 2025, 2, 1, "41100000", 777, 0);  // after the closing date

  TComparaisonComptes comp;
  ASSERT_TRUE(comp.Ouvrir(true));
  // Nothing stored: one blank line of lot 1.
  ASSERT_EQ(comp.Lignes.size(), 1u);
  EXPECT_EQ(comp.Lignes[0].Lot, 1);
  EXPECT_EQ(comp.Lignes[0].Dos, "D1");
  EXPECT_TRUE(comp.Lignes[0].Cpt.empty());
  comp.Lignes.clear();

  // One account against two parallel accounts in one lot, and a line whose parallel account is unknown.
  TLigneComparaison l;
  l.Lot = 1;
  l.Cpt = "41100000";
  l.CabPara = "1";
  l.DosPara = "D2";
  l.CptPara = "40100000";
  comp.Ajouter(l);
  l.CptPara = "41100000";
  l.LePoint = "1;2";
  l.Commentaire = "Vu avec \"Paul\"";
  comp.Ajouter(l);
  l.Lot = 2;
  l.Cpt = "40100000";
  l.CptPara = "49999999";
  l.LePoint.clear();
  comp.Ajouter(l);
  ASSERT_EQ(comp.Lignes.size(), 3u);
  EXPECT_EQ(comp.Lignes[0].SoldeCpt, Mt(1000));
  EXPECT_EQ(comp.Lignes[0].SoldeCptPara, Mt(-600));
  EXPECT_EQ(comp.Lignes[0].Ecart, Mt(400));
  EXPECT_EQ(comp.Lignes[1].Ecart, Mt(600));
  std::string libelle;
  EXPECT_EQ(comp.EcartCompte(1, &libelle), Mt(0));  // 1000 once, -600 and -400
  EXPECT_EQ(libelle, "41100000 Client D2");
  EXPECT_EQ(comp.Lignes[2].LibCptPara, "");
  EXPECT_EQ(comp.EcartTotal(), Mt(400 + 600 - 50));
  EXPECT_EQ(comp.ProchainNumeroLot(), 3);

  // Clearing an account clears what the line showed of it: it is no longer written back.
  TLigneComparaison vide = comp.Lignes[2];
  vide.Cpt.clear();
  comp.Poster(vide);
  EXPECT_EQ(vide.LibCpt, "");
  EXPECT_EQ(vide.SoldeCpt, Currency());

  ASSERT_TRUE(comp.EnregistrerComparaisons());
  EXPECT_EQ(Lignes("SELECT CR_LOT, CR_DOS, CR_CPT, CR_CAB_PARA, CR_DOS_PARA, CR_CPT_PARA, CR_RUPT, CR_COMMENTAIRE FROM COMPTE_RECIPROQUE ORDER BY CR_CPT_PARA"),
            (std::vector<std::string>{"1|D1|41100000|1|D2|40100000|False|", "1|D1|41100000|1|D2|41100000|False|Vu avec \"Paul\""}));
  EXPECT_EQ(Lignes("SELECT LE_POINT, LE_PARA_POINT, HLE_PARA_POINT FROM DETAIL_CR_POINTAGE ORDER BY LE_POINT"),
            (std::vector<std::string>{"1||", "2||"}));

  // A second run over the data already there gives the same rows, and a reloading gives the same lines back.
  ASSERT_TRUE(comp.EnregistrerComparaisons());
  TComparaisonComptes relue;
  ASSERT_TRUE(relue.Ouvrir(true));
  ASSERT_EQ(relue.Lignes.size(), 2u);
  EXPECT_EQ(relue.Lignes[1].LePoint, "1;2");
  EXPECT_EQ(relue.Lignes[1].Commentaire, "Vu avec \"Paul\"");
  EXPECT_EQ(relue.Lignes[0].Ecart, Mt(400));
}

TEST_F(Comparaisons, EchecDeReecritureGardeLesLignesStockees) {
  Stockee(7, 3, "41100000", "D2", "41100000");
  Sql("INSERT INTO DETAIL_CR_POINTAGE (DET_CODE, CR_NUM, LE_POINT) VALUES (9, 7, 44)");
  TComparaisonComptes comp;
  ASSERT_TRUE(comp.Ouvrir(true));
  ASSERT_EQ(comp.Lignes.size(), 1u);
  comp.Lignes[0].Commentaire = "Changé";
  comp.Lignes[0].LePoint = "44;45;abc";  // a tick list that cannot be written, after two that can
  Dialogue->Messages.clear();
  EXPECT_FALSE(comp.EnregistrerComparaisons());
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0].rfind("Erreur !\r\n", 0), 0u) << Dialogue->Messages[0];
  // Nothing of the half-done writing stays: the stored line and its tick as they were.
  EXPECT_EQ(Lignes("SELECT CR_NUM, CR_LOT, CR_COMMENTAIRE FROM COMPTE_RECIPROQUE"), std::vector<std::string>{"7|3|"});
  EXPECT_EQ(Lignes("SELECT DET_CODE, CR_NUM, LE_POINT FROM DETAIL_CR_POINTAGE"), std::vector<std::string>{"9|7|44"});
}

TEST_F(Comparaisons, NettoyageALOuverture) {
  // Duplicates in lot 1 reduced to one; the same pair in lot 2 kept; an empty firm filled from the commons.
  Stockee(1, 1, "41100000", "D2", "40100000");
  Stockee(2, 1, "41100000", "D2", "40100000");
  Stockee(3, 2, "41100000", "D2", "40100000", "");
  TComparaisonComptes comp;
  ASSERT_TRUE(comp.Ouvrir(true));
  EXPECT_EQ(Lignes("SELECT CR_NUM, CR_LOT, CR_CAB_PARA FROM COMPTE_RECIPROQUE ORDER BY CR_NUM"),
            (std::vector<std::string>{"1|1|1", "3|2|1"}));
  EXPECT_EQ(comp.Lignes.size(), 2u);
  EXPECT_TRUE(Dialogue->Messages.empty());

  // A parallel dossier deleted from the commons: asked; No opens nothing and keeps the lines, Yes deletes them.
  Stockee(4, 3, "40100000", "D9", "41100000", "1");
  Dialogue->Reponse = mrNo;
  TComparaisonComptes non;
  EXPECT_FALSE(non.Ouvrir(true));
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0],
            "Le ou les dossiers comptables suivants ne sont pas (ou plus) présents sur le cabinet parallèle renseigné :\r\nD9\r\n"
            "Toutes les lignes de comparaison les concernant vont être supprimées.\r\nVoulez-vous continuer ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE_RECIPROQUE"), std::vector<std::string>{"3"});
  Dialogue->Reponse = mrYes;
  TComparaisonComptes oui;
  EXPECT_TRUE(oui.Ouvrir(true));
  EXPECT_EQ(Lignes("SELECT CR_NUM FROM COMPTE_RECIPROQUE ORDER BY CR_NUM"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(oui.Lignes.size(), 2u);
}

TEST_F(Comparaisons, CopieDesLignesPourUnAutreDossier) {
  AjouterDossier("D3", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  Fichier("D3", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('40100000', 'Fournisseur D1 chez D3', 'F', 0)");
  Ligne("D3", "OD", 2024, 4, 1, "40100000", 0, 250);
  TComparaisonComptes comp;
  comp.Lignes.clear();
  TLigneComparaison l;
  l.CabPara = "1";
  l.DosPara = "D2";
  l.Cpt = "41100000";
  l.CptPara = "40100000";
  l.Commentaire = "à ne pas copier";
  l.LePoint = "12";
  comp.Ajouter(l);
  l.Cpt = "40100000";
  l.CptPara = "41100000";  // not in D3's chart: the copy disappears
  l.Commentaire.clear();
  comp.Ajouter(l);
  const int32_t lot = comp.ProchainNumeroLot();
  ASSERT_TRUE(comp.CopierLignesComparaison("D2", "1", "D3", lot));
  ASSERT_EQ(comp.Lignes.size(), 3u);
  const TLigneComparaison& copie = comp.Lignes.back();
  EXPECT_EQ(copie.Lot, lot);
  EXPECT_EQ(copie.DosPara + "|" + copie.CabPara + "|" + copie.Cpt + "|" + copie.CptPara, "D3|1|41100000|40100000");
  EXPECT_EQ(copie.LibCptPara, "Fournisseur D1 chez D3");
  EXPECT_EQ(copie.SoldeCptPara, Mt(-250));
  EXPECT_TRUE(copie.Commentaire.empty());
  EXPECT_TRUE(copie.LePoint.empty());
  // Copying again overlaps D3's 40100000: refused as a whole.
  Dialogue->Messages.clear();
  EXPECT_FALSE(comp.CopierLignesComparaison("D2", "1", "D3", lot + 1));
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Les comptes parallèles à copier sur D3 sont déjà présents\r\nLa copie des lignes de comparaison est donc impossible."});
  EXPECT_EQ(comp.Lignes.size(), 3u);
}

TEST_F(Comparaisons, NoteSurLeCompteParallele) {
  TComparaisonComptes comp;
  TLigneComparaison l;
  l.CabPara = "1";
  l.DosPara = "D2";
  l.CptPara = "40100000";
  Dialogue->Messages.clear();
  ASSERT_TRUE(comp.DemanderNoteCompteParallele(l));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Voulez vous ajouter une note sur ce compte ?"});
  // A note of blanks is not written; the text keeps its quotes and line breaks as a literal.
  EXPECT_FALSE(TComparaisonComptes::EcrireNoteCompteParallele("40100000", "  \r\n "));
  ASSERT_TRUE(TComparaisonComptes::EcrireNoteCompteParallele("40100000", " L'écart \"vu\"\r\nsuite "));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasCompteReciproque, "SELECT NC_NOTE, CPT_CODE, NC_DATE FROM NOTES_COMPTE");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(q->FieldByName("NC_NOTE").AsString(), "La note provient du dossier : D1\r\n\r\nL'écart \"vu\"\r\nsuite");
  EXPECT_EQ(q->FieldByName("CPT_CODE").AsString(), "40100000");
  EXPECT_EQ(q->FieldByName("NC_DATE").AsDateTime(), std::floor(Now()));
  q.reset();
  Dialogue->Messages.clear();
  Dialogue->Reponse = mrNo;
  EXPECT_FALSE(comp.DemanderNoteCompteParallele(l));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Il existe déjà au moins une note sur ce compte, voulez vous quand même en ajouter une ?"});
}

TEST_F(Comparaisons, ChargementEchoueGardeLesLignesDeTravail) {
  Stockee(1, 1, "41100000", "D2", "41100000");
  TComparaisonComptes comp;
  ASSERT_TRUE(comp.Ouvrir(true));
  ASSERT_EQ(comp.Lignes.size(), 1u);
  // D2 can no longer be opened: the loading stops with its message and the working line stays.
  Sql("UPDATE DOSSIER SET DOS_MDP = \"#1B3E\" WHERE DOS_CODE = \"D2\"", "DB_C_COMMUN");
  EXPECT_EQ(Erreur([&] { comp.ChargerComparaisons(); }),
            Format("Erreur de connexion à la base %s !", EmplacementDossierParallele("1", "D2").c_str()));
  ASSERT_EQ(comp.Lignes.size(), 1u);
  EXPECT_EQ(comp.Lignes[0].CptPara, "41100000");
  // Written back afterwards, the stored line is still there.
  ASSERT_TRUE(comp.EnregistrerComparaisons());
  EXPECT_EQ(Lignes("SELECT CR_CPT, CR_DOS_PARA, CR_CPT_PARA FROM COMPTE_RECIPROQUE"), std::vector<std::string>{"41100000|D2|41100000"});
}

}  // namespace
}  // namespace kel
