// The work-in-progress assistant, without windows: the value of an account under its method (global amount,
// real cost of materials and labour, or deposits before tax, the running total rounded to the cent after each
// line), the values the entry window computes for a line, the checks of a line and of the account settings, the
// retrieval of the chart's class-3 accounts, the deletion of an account, and the year-end entry "ORI_RTEC"
// (reversed on the next exercise) with its unattended generation. The columns are those of the exercise of the
// revision date: the "_NP1" ones when it lies after the exercise end. Main thread, dossier open.
#pragma once

#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

constexpr const char* ReferenceEcrTEC = "ORI_RTEC";

enum TAffichageTEC { tGlobale, tDetReelle, tDetSimpl };

// "" or "_NP1".
std::string SuffixeAnneeTEC();

// The value of the account: its lines' contributions added, the total rounded to two decimals after each line.
Currency CalculerMontantCompte(const std::string& Compte, const std::string& Modalite, const std::string& Methode);

// What the entry window shows for a line.
struct TValeursLigneTEC {
  Currency Total, MontantTVA, TotalHTAcompte, Ecart;
};
TValeursLigneTEC CalculerValeursLigneTEC(Currency Materiel, Currency MainOeuvre, Currency Acompte, double TauxTVA);

// "Le taux doit être compris entre 0 et 100 !" outside 0..100; empty otherwise.
std::string ControlerTauxTEC(double Taux);

// A key typed in the settings' modality or method column: the upper-case letter kept, or 0 when refused.
char ToucheModaliteTEC(char Touche);
char ToucheMethodeTEC(char Touche, const std::string& Modalite);

// The variation account the retrieval gives a work-in-progress account.
std::string CompteVariationTEC(const std::string& Compte);

// The checks of a settings row ("Ce compte de travaux en cours est déjà utilisé !"...) and of a row of the main
// window ("Ce compte est déja paramétré !"...), in their order; the method cleared for a modality other than
// "D". The refusal and the column named, empty when the row passes (an empty account in the main window: the
// row is cancelled, Colonne "annuler").
struct TRefusTEC {
  std::string Message, Colonne;
  explicit operator bool() const { return !Message.empty() || !Colonne.empty(); }
};
struct TParamTEC {
  std::string Compte, Variation, Modalite, Methode;
};
TRefusTEC ControlerParamTEC(TParamTEC& P, const std::string& CptEnCours);
TRefusTEC ControlerCompteTEC(const TParamTEC& P, const std::string& CptEnCours);

// "&Récup. Cpts": a row for every class-3 account (not 39) not set yet, modality and method empty; the first
// refusal stops it and is returned.
TRefusTEC RecupererComptesTEC();

// The account's lines and row deleted.
void SupprimerCompteTEC(const std::string& Compte);

// Builds the entry into the generator; false (nothing built) when TEC_SAISIE has no line.
bool PreparerEcritureTEC(TGenererEcritureAssistant& Gen);

// The mass generation; with no line, a result not generated holding "Il n'y a pas d'écriture à générer !".
std::unique_ptr<TORIGenRetour> GenererEcritureTECAuto(bool SaisieAnaAuto);

// The method print "Travaux en cours (" + Titre + ")" of the lines of a modality and method, by account with its
// totals and the grand totals; false when there is no line.
bool EditionMethodeTEC(const std::string& Modalite, const std::string& Methode, const std::string& Titre, TAffichageTEC Affichage,
                       TEditionTableau& Edition);
// The settings print, by modality and method.
TEditionTableau EditionParamTEC();

}  // namespace kel
