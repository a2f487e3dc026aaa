// An open dossier (firm "1", dossier "D1", exercise 2024 in euros) on the store the test asks for, with the
// booklet bases: the delivered one from the program's structure and the firm's own one on the commons' store.
// Helpers write booklet rows, extra-accounting values and entries, and fill an engine's period balance by
// hand where the balance builder is not what a test is about, and write layouts (a page background, a detail
// statement). Everything is closed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FeuilleVRE.h"

namespace kel {

class TPlaquetteTest : public TDossierOuvertMagasinTest {
protected:
  TPlaquetteTest() {
    if (!Ouvert()) return;
    InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
    DataModuleBDDPlaq().OuvrirCommun(false);
  }
  ~TPlaquetteTest() override { LibererDataModuleBDDPlaq(); }

  // A file's bytes; a file of the dossier's folder.
  static std::string Octets(const std::string& Fichier) {
    std::ifstream f(Fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  static std::string Dossier(const std::string& Nom) { return RepDossierCompta() + "/" + Nom; }

  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  // A statement on the temporary database itself: its TMP_ tables have no structure the alias could read.
  static void SqlTemp(const std::string& Requete) { KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return LignesRequete(Requete, Alias);
  }

  // A grouping of the delivered base (or of the firm's own one); Reprise: its forced values carried over.
  static void Regroupement(const std::string& Code, const std::string& Formule, const std::string& Stat = "",
                           const std::string& Libelle = "", bool Perso = false, bool NonConvertible = false,
                           bool Reprise = false) {
    // Straight to the engine: a query would read the "[#]" of a repeated formula as an escaped "#".
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(Perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR(),
                        Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT, "
                               "REG_REPRISE) VALUES (%s, %s, %s, %s, %s, %s)",
                               L(Code), L(Formule), L(Stat), L(Libelle.empty() ? "Libellé " + Code : Libelle),
                               NonConvertible ? "TRUE" : "FALSE", Reprise ? "TRUE" : "FALSE"));
    RafraichirPlaquette();
  }
  // A control of the delivered base (or of the firm's own one).
  static void Controle(const std::string& Code, const std::string& Expression, const std::string& Message,
                       bool Bloquant = false, bool Perso = false) {
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(Perso ? p.DatabaseC_PLAQPERS() : p.DatabaseC_PLAQVR(),
                        Format("INSERT INTO CONTROLE (CON_CODE, CON_EXPR, CON_MSG, CON_BLOQ) VALUES (%s, %s, %s, %s)",
                               L(Code), L(Expression), L(Message), Bloquant ? "TRUE" : "FALSE"));
    RafraichirPlaquette();
  }
  static void RafraichirPlaquette() {
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS(), p.TableEtatVR(), p.TableEtatPERS(),
                              p.TableControleVR(), p.TableControlePERS()});
  }
  // An extra-accounting row: its text and its values of N (EC_V0) and N-1 (EC_V1), "" for none.
  static void ExtraComptable(const std::string& Code, int Mois, const std::string& Lib, const std::string& V0,
                             const std::string& V1 = "") {
    Sql(Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0, EC_V1) VALUES (%s, %d, %s, %s, %s)",
               L(Code), Mois, L(Lib), V0.empty() ? "NULL" : V0, V1.empty() ? "NULL" : V1));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  }
  static void Compte(const std::string& Code, const std::string& Libelle = "") {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES (" + L(Code) + ", " +
        L(Libelle.empty() ? "Libellé " + Code : Libelle) + ", \"N\")");
  }
  // One entry of one line of exercise N, written straight into the entry tables: the account balances BALANCE,
  // which the entry engine keeps and a whole exercise N is read from, stay as they were (a test of the figures of
  // a whole exercise posts through the entry engine).
  void Ligne(const std::string& Compte, int Mois, int Jour, const char* Debit, const char* Credit,
             const std::string& Libelle = "") {
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"OD\", 2024, %d)",
               Numero, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, "
               "LE_LIB) VALUES (%d, %d, 1, %s, %d, %s, %s, %s)",
               Numero, Numero, L(Compte), Jour, Debit, Credit, L(Libelle.empty() ? "Ligne " + Compte : Libelle)));
  }

  // A page background as the booklet's forms are, read by record: its captions, then its dynamic fields, then the
  // amounts of its groupings, one a row from the page's middle down; under its title when one is given.
  static void EcrireFond(const std::string& Fichier, const std::vector<std::string>& Libelles, const std::vector<std::string>& Dynas,
                         const std::vector<std::string>& Rubriques, const std::string& Titre = "",
                         const std::string& FichierCommentaire = "") {
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbFDP);
    b->SetBounds({20, 20, 768, 1098});
    bandes.Ajoute(b, true);
    std::vector<std::unique_ptr<TCComposant>> enfants;
    int y = 300;
    auto placer = [&](TCComposant* c) {
      c->SetBounds({300, y, 700, y + 20});
      y += 40;
      b->ComposantsEnfants().Ajoute(c);
      enfants.emplace_back(c);
    };
    for (const std::string& l : Libelles) {
      auto* c = new TCLabel;
      c->Caption = l;
      placer(c);
    }
    for (const std::string& code : Dynas) {
      auto* d = new TCDyna;
      d->SetCode(code);
      d->TypeChamp = 0;
      placer(d);
    }
    for (const std::string& code : Rubriques) {
      auto* r = new TCRubrique;
      r->SetCode(code);
      r->TypeChamp = ktcMonnetaire;
      placer(r);
    }
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taEnreg);
    if (!Titre.empty()) h.DefinirNomEtat(Titre);
    if (!FichierCommentaire.empty()) h.DefinirFichierCom(FichierCommentaire);
    EnregistrerFeuilleVRE(Fichier, h, bandes, {});
    b->ComposantsEnfants().ToutEffacer();
    bandes.DetruireComposants();
  }
  // A detail statement's layout: a row per account, its label and N.
  static void EcrireDetail(const std::string& Fichier) {
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbDetail);
    b->SetBounds({20, 20, 768, 40});
    bandes.Ajoute(b, true);
    std::vector<std::unique_ptr<TCComposant>> enfants;
    int x = 40;
    for (const char* code : {"INTITULE", "N"}) {
      auto* r = new TCRubrique;
      r->SetCode(code);
      r->TypeChamp = code[0] == 'N' ? ktcMonnetaire : 0;
      r->SetBounds({x, 20, x + 250, 35});
      x += 300;
      b->ComposantsEnfants().Ajoute(r);
      enfants.emplace_back(r);
    }
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taNormal);
    EnregistrerFeuilleVRE(Fichier, h, bandes, {});
    b->ComposantsEnfants().ToutEffacer();
    bandes.DetruireComposants();
  }
  // CA (-F[70...]) 500 in N and 400 in N-1, RES (-F[7...]-F[6...]) 50 and 40, from 706000 and 601000, the
  // balance given by hand; into Table of the temporary database when named.
  static void CalculerCAEtRES(TGenerationES& G, const std::string& Table = "") {
    Regroupement("CA", "-F[70...]");
    Regroupement("RES", "-F[7...]-F[6...]");
    PreparerSansBalance(G, 2);
    Solde(G, "706000", 0, 0, 500);
    Solde(G, "706000", 1, 0, 400);
    Solde(G, "601000", 0, 450, 0);
    Solde(G, "601000", 1, 360, 0);
    G.FListeRegroup = {"CA", "RES"};
    G.FNomTable = Table;
    G.Executer();
  }

  // Exercise N alone, or N and the calendar year before it.
  static TPeriodes Periodes(int Nombre) {
    TPeriodes p{};
    for (int i = 0; i < Nombre; ++i)
      p[static_cast<size_t>(i)] = {EncodeDate(2024 - i, 1, 1), EncodeDate(2024 - i, 12, 31)};
    return p;
  }
  // The engine on those periods, its balance given by hand (not rebuilt at each run).
  static void PreparerSansBalance(TGenerationES& G, int NbPeriodes) {
    G.SetPeriodes(Periodes(NbPeriodes));
    G.FCalculBalance = false;
  }
  static void Solde(TGenerationES& G, const std::string& Compte, int Periode, double Debit, double Credit) {
    TTableMemBalArc& t = G.CreationTableBalArc()->TableMemBalArc();
    const int32_t i = t.Ajouter(Compte);
    t.Ecrire(i, Periode, Currency::DepuisDouble(Debit), cdcDebit);
    t.Ecrire(i, Periode, Currency::DepuisDouble(Credit), cdcCredit);
  }
  // The value of a computed grouping for a period, "absent" when it was not computed.
  static std::string Valeur(const TGeneration& G, const std::string& Code, int Periode = 0) {
    const int32_t i = G.FRegroupCalc.IndexOf(Code);
    return i < 0 ? std::string("absent") : CurrToStr(G.FRegroupCalc.LireSolde(i, Periode));
  }

  int Numero = 0;
};

}  // namespace kel
